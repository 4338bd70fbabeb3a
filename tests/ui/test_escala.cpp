// The windows at a scale, and filling the screen, on a television and a laptop (see
// tests/support/escalamain.cpp):
// every window inside the screen and at the main window's scale, every control inside its window.
#include "core/modulo.h"
#include "support/programfolder.h"
#include "support/ventanas.h"
#include "ui/dialogs/acercade.h"
#include "ui/dialogs/caja.h"
#include "ui/dialogs/cajadetalle.h"
#include "ui/dialogs/examinar.h"
#include "ui/dialogs/primerainstalacion.h"
#include "ui/options/opciones1.h"
#include "ui/options/opciones2.h"
#include "ui/options/utilidades.h"
#include "ui/skin/skin.h"
#include "ui/wizard/configuracion1.h"
#include "ui/wizard/configuracion2.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

bool llenaPantalla()
{
    return qgetenv("KV_ESCALA") == "pantalla";
}

// Every visible control of `ventana` lies inside it; the failures name the ones that do not.
::testing::AssertionResult controlesDentro(const QWidget *ventana)
{
    QStringList fuera;
    for (const QWidget *control : ventana->findChildren<QWidget *>()) {
        if (control->isWindow() || !control->isVisibleTo(ventana))
            continue;
        const QRect donde(control->mapTo(ventana, QPoint(0, 0)), control->size());
        if (!ventana->rect().contains(donde))
            fuera << control->objectName() + u' ' + QString::number(donde.x()) + u',' +
                         QString::number(donde.y()) + u' ' + QString::number(donde.width()) + u'x' +
                         QString::number(donde.height());
    }
    if (fuera.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ventana->metaObject()->className() << ": " << fuera.join(u"; "_s).toStdString();
}

class Scaled : public PruebaPortada {
protected:
    void SetUp() override
    {
        writeProgramFolder(folder);
        modulo.tamanoVentana.llenarPantalla = llenaPantalla();
        ASSERT_TRUE(arrancar());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(portada.get()));
    }

    [[nodiscard]] QRect pantalla() const { return portada->screen()->geometry(); }

    // Shows `ventana` as the program would open it over the main window, and checks it.
    void revisar(QWidget *ventana)
    {
        SCOPED_TRACE(ventana->metaObject()->className());
        ventana->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
        EXPECT_TRUE(pantalla().contains(ventana->frameGeometry()));
        EXPECT_TRUE(controlesDentro(ventana));
        EXPECT_DOUBLE_EQ(ventana->devicePixelRatioF(), portada->devicePixelRatioF());
        // Over a window that fills the screen, in its middle (elsewhere Qt places dialogs).
        if (llenaPantalla()) {
            const QPoint separacion = ventana->geometry().center() - portada->geometry().center();
            EXPECT_LE(separacion.manhattanLength(), 1);
        }
        ventana->close();
    }
};

}  // namespace

TEST_F(Scaled, TheMainWindowIsDrawnAtTheScaleInsideTheScreen)
{
    const QSize diseno = kv::tamanoSkin(u"portada"_s);
    EXPECT_TRUE(controlesDentro(portada.get()));
    EXPECT_TRUE(pantalla().contains(portada->frameGeometry()));
    // Drawn from its artwork at the device's pixels, not enlarged afterwards.
    EXPECT_GE(portada->devicePixelRatioF(), 1.5);
    const QImage imagen = portada->grab().toImage();
    EXPECT_EQ(imagen.size(), portada->size() * portada->devicePixelRatioF());
    if (!llenaPantalla()) {
        EXPECT_EQ(portada->size(), diseno);
        return;
    }
    // The whole screen, black around the designed window in its middle.
    EXPECT_EQ(portada->geometry(), pantalla());
    const QPoint origen((pantalla().width() - diseno.width()) / 2,
                        (pantalla().height() - diseno.height()) / 2);
    EXPECT_EQ(w(u"Titulo1"_s)->pos(), origen);
    EXPECT_EQ(imagen.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(imagen.pixelColor(imagen.width() - 1, imagen.height() / 2), QColor(Qt::black));
    EXPECT_NE(imagen.pixelColor(int((origen.x() + 100) * portada->devicePixelRatioF()), imagen.height() / 2),
              QColor(Qt::black));
}

TEST_F(Scaled, EveryWindowOpensInsideTheScreenAtTheMainWindowsScale)
{
    const kv::TextosIdioma &t = modulo.textos;
    std::vector<std::unique_ptr<QWidget>> ventanas;
    ventanas.push_back(std::make_unique<kv::Opciones1>(modulo, portada.get()));
    ventanas.push_back(std::make_unique<kv::Opciones2>(modulo, portada.get()));
    ventanas.push_back(std::make_unique<kv::Utilidades>(modulo, std::nullopt, std::nullopt, portada.get()));
    ventanas.push_back(std::make_unique<kv::AcercaDe>(modulo.carpetaPrograma, t, u"About"_s, portada.get()));
    ventanas.push_back(std::make_unique<kv::Examinar>(modulo, portada.get()));
    ventanas.push_back(std::make_unique<kv::Configuracion1>(modulo, portada.get()));
    ventanas.push_back(std::make_unique<kv::Configuracion2>(modulo, u"NES"_s, u"FCEUX"_s, QStringList{}, 0,
                                                            u"Back"_s, portada.get()));
    // The tallest window: step 2 with the special cases of Arcade and Neo-Geo.
    ventanas.push_back(std::make_unique<kv::Configuracion2>(modulo, u"Arcade"_s, u"MAME"_s, QStringList{}, 1,
                                                            u"Back"_s, portada.get()));
    for (const auto disposicion : {kv::Caja::Disposicion::Entrada, kv::Caja::Disposicion::Pregunta,
                                   kv::Caja::Disposicion::AvisoVolver, kv::Caja::Disposicion::Informe}) {
        kv::Caja::Pregunta pregunta;
        pregunta.disposicion = disposicion;
        pregunta.titulo = u"Title"_s;
        pregunta.texto = u"A question of two lines for the box to show."_s;
        pregunta.aceptar = u"OK"_s;
        pregunta.volver = u"Back"_s;
        ventanas.push_back(std::make_unique<kv::Caja>(pregunta, portada.get()));
    }
    ventanas.push_back(std::make_unique<kv::CajaDetalle>(
        kv::CajaDetalle::Mensaje{u"The emulator failed"_s, u"The emulator ended with the status 1."_s,
                                 u"Required files are missing, the machine cannot be run."_s, u"OK"_s},
        portada.get()));
    for (const auto &ventana : ventanas)
        revisar(ventana.get());
}

// The first-run chooser opens before the main window, in the middle of the screen.
TEST_F(Scaled, TheFirstRunChooserFitsTheScreen)
{
    kv::PrimeraInstalacion chooser(folder.path(), 0);
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    EXPECT_TRUE(pantalla().contains(chooser.frameGeometry()));
    EXPECT_TRUE(controlesDentro(&chooser));
}
