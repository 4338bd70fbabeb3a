#include "core/settings/tamanoventana.h"

#include "core/base/textfile.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

const QString kArchivo = u"/Kaveli.ven"_s;
const QString kPantalla = u"PANTALLA"_s;
// Read before the window shows: a line longer than any value is no value, and a huge file
// must not hold the start.
constexpr qsizetype kLeidoMaximo = 64;

}  // namespace

TamanoVentana leerTamanoVentana(const QString &carpetaPrograma)
{
    const Result<QByteArray> inicio = readFileStart(carpetaPrograma + kArchivo, kLeidoMaximo);
    if (!inicio.ok())
        return {};
    const QStringList lineas = splitLines(decodeText(inicio.value()));
    if (lineas.isEmpty())
        return {};
    const QString valor = lineas.first().trimmed();
    if (valor.compare(kPantalla, Qt::CaseInsensitive) == 0)
        return {.porcentaje = 100, .llenarPantalla = true};
    bool numero = false;
    const int porcentaje = valor.toInt(&numero);
    if (!numero || std::find(kPorcentajesVentana.begin(), kPorcentajesVentana.end(), porcentaje) ==
                       kPorcentajesVentana.end())
        return {};
    return {.porcentaje = porcentaje, .llenarPantalla = false};
}

Status grabarTamanoVentana(const QString &carpetaPrograma, TamanoVentana tamano)
{
    return rewriteTextFile(carpetaPrograma + kArchivo,
                           {tamano.llenarPantalla ? kPantalla : QString::number(tamano.porcentaje)});
}

QList<int> porcentajesQueCaben(int altoPantalla, int altoVentana)
{
    QList<int> caben;
    for (const int porcentaje : kPorcentajesVentana) {
        if (porcentaje == 100 || altoPantalla <= 0 || altoVentana * porcentaje <= altoPantalla * 100)
            caben.append(porcentaje);
    }
    return caben;
}

TamanoVentana tamanoQueCabe(TamanoVentana tamano, int altoPantalla, int altoVentana)
{
    if (tamano.llenarPantalla)
        return tamano;
    // Ascending, from 100 %.
    const QList<int> caben = porcentajesQueCaben(altoPantalla, altoVentana);
    const auto mayor =
        std::find_if(caben.rbegin(), caben.rend(), [&](int p) { return p <= tamano.porcentaje; });
    tamano.porcentaje = mayor == caben.rend() ? 100 : *mayor;
    return tamano;
}

double factorEscala(TamanoVentana tamano, int altoPantalla, int altoVentana)
{
    if (!tamano.llenarPantalla)
        return tamanoQueCabe(tamano, altoPantalla, altoVentana).porcentaje / 100.0;
    return altoPantalla > 0 && altoVentana > 0 ? double(altoPantalla) / altoVentana : 1.0;
}

}  // namespace kv
