// Test runner for the windows at a scale on a screen of KV_PANTALLA pixels (1920x1080 unless it
// says otherwise): KV_ESCALA is "2" or "3" (the program drawn at 200 % or 300 %, where it fits)
// or "pantalla" (the main window filling the screen), and is set before Qt starts, as the
// program sets its window size.
#include "core/settings/tamanoventana.h"
#include "support/ventanas.h"
#include "ui/skin/skin.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    const QByteArray medida = qEnvironmentVariableIsSet("KV_PANTALLA") ? qgetenv("KV_PANTALLA") : "1920x1080";
    const QByteArray ancho = medida.split('x').value(0);
    const QByteArray alto = medida.split('x').value(1);
    const QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("tv.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(R"({"windowFrameMargins": false, "screens": [{"name": "TV", "x": 0, "y": 0, "width": )" +
                ancho + R"(, "height": )" + alto +
                R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        return 2;
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    kv::cargarSkin();
    const bool pantalla = qgetenv("KV_ESCALA") == "pantalla";
    const kv::TamanoVentana tamano{.porcentaje =
                                       pantalla ? 100 : qEnvironmentVariableIntValue("KV_ESCALA") * 100,
                                   .llenarPantalla = pantalla};
    qputenv("QT_SCALE_FACTOR",
            QByteArray::number(kv::factorEscala(tamano, alto.toInt(), kv::altoMayorVentana())));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    cadaTestSinEsperas();
    return RUN_ALL_TESTS();
}
