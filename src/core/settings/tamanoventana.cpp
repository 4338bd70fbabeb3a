#include "core/settings/tamanoventana.h"

#include "core/base/textfile.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

const QString kArchivo = u"/Kaveli.ven"_s;
const QString kPantalla = u"PANTALLA"_s;

}  // namespace

TamanoVentana leerTamanoVentana(const QString &carpetaPrograma)
{
    const Result<QStringList> lineas = readTextLines(carpetaPrograma + kArchivo);
    if (!lineas.ok() || lineas.value().isEmpty())
        return {};
    const QString valor = lineas.value().first().trimmed();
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

double factorEscala(TamanoVentana tamano, int altoPantalla, int altoVentana)
{
    if (!tamano.llenarPantalla)
        return tamano.porcentaje / 100.0;
    return altoPantalla > 0 && altoVentana > 0 ? double(altoPantalla) / altoVentana : 1.0;
}

}  // namespace kv
