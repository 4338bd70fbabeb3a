#include "core/settings/configuracion.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

const QString kMarcadorPrimeraEjecucion = u"VACIO"_s;
const QString kCierreSeccion = u"'"_s;

QString rutaConfiguracion(const QString &programFolder)
{
    return resolvePath(programFolder + kSep + kArchivoConfiguracion);
}

}  // namespace

Result<double> valorNumerico(const QString &valor)
{
    bool ok = false;
    const double number = valor.trimmed().toDouble(&ok);
    if (!ok || std::isnan(number))
        return Failure{err::TypeMismatch, u"not a number: "_s + valor};
    if (std::fabs(number) > std::numeric_limits<int>::max())
        return Failure{err::Overflow, u"number out of range: "_s + valor};
    return number;
}

int posicionValida(double posicion, int cuantos)
{
    if (posicion < 0 || posicion >= cuantos || posicion != std::floor(posicion))
        return -1;
    return static_cast<int>(posicion);
}

Result<NumerosConfiguracion> leerNumeros(const Configuracion &configuracion)
{
    NumerosConfiguracion n;
    const Result<double> grabar = valorNumerico(configuracion.GrabarUltimo);
    if (!grabar.ok())
        return grabar.failure();
    n.grabarUltimo = grabar.value() != 0;
    if (const Result<double> editor = valorNumerico(configuracion.TipoEditor); editor.ok())
        n.TipoEditor = editor.value();
    if (n.grabarUltimo) {
        n.UltimoSistema = valorNumerico(configuracion.UltimoSistema);
        n.UltimoEmulador = valorNumerico(configuracion.UltimoEmulador);
    }
    return n;
}

Result<bool> esPrimeraEjecucion(const QStringList &lines)
{
    if (lines.isEmpty())
        return Failure{err::InputPastEnd, u"the settings file is empty"_s};
    for (const QString &line : lines) {
        const QStringList fields = splitFields(line);
        if (fields.contains(kMarcadorPrimeraEjecucion))
            return true;
    }
    return false;
}

Configuracion leerValores(const QStringList &lines)
{
    Configuracion c;
    int n = 0;
    for (const QString &line : lines) {
        if (!line.startsWith(u'-'))
            continue;
        ++n;
        const QString v = line.mid(1);
        switch (n) {
        case 1:
            c.UltimoSistema = v;
            break;
        case 2:
            c.UltimoEmulador = v;
            break;
        case 3:
            c.GrabarUltimo = v;
            break;
        case 4:
            c.TipoEditor = v;
            break;
        case 5:
            c.MensajeFinDOS = v.trimmed();
            break;
        case 6:
            c.ArchivoIdioma = v;
            break;
        default:
            // The list has room for 150 filters; later lines are not kept.
            if (c.FiltrosDirectorios.size() < Configuracion::kMaxFiltros)
                c.FiltrosDirectorios.append(v);
            break;
        }
    }
    c.TextoFiltros = TextoFiltros(c.FiltrosDirectorios);
    return c;
}

Result<Configuracion> LeeConfiguracion(const QString &programFolder,
                                       const std::function<Status()> &primeraInstalacion)
{
    const QString path = rutaConfiguracion(programFolder);
    Result<QStringList> lines = readTextLines(path);
    if (!lines.ok())
        return lines.failure();
    const Result<bool> primera = esPrimeraEjecucion(lines.value());
    if (!primera.ok())
        return primera.failure();
    if (primera.value()) {
        if (const Status escrito = primeraInstalacion(); !escrito.ok())
            return escrito.failure();
        lines = readTextLines(rutaConfiguracion(programFolder));
        if (!lines.ok())
            return lines.failure();
    }
    return leerValores(lines.value());
}

QStringList lineasConfiguracionInicial(const QString &lineaIdioma)
{
    const QString borde = u"'                +"_s + QString(34, u'-') + u"+"_s;
    return {
        borde,
        u"'                |            Kavelinto             |"_s,
        u"'                |  =- Archivo de configuracion -=  |"_s,
        u"'                |     =- Configuration file -=     |"_s,
        borde,
        u"'"_s,
        u"'          * Please don't manipulate this file manually"_s,
        u"'          * Por favor no manipular este archivo manualmente"_s,
        u"'"_s,
        u"'Ultimo emulador y sistema usado."_s,
        u"-0"_s,
        u"-0"_s,
        u"'"_s,
        u"'Se graba el ultimo sistema y emulador?"_s,
        u"-1"_s,
        u"'"_s,
        u"'Editor"_s,
        u"-1"_s,
        u"'"_s,
        u"'Mensaje al finalizar una sesion del DOS"_s,
        u"-Finalizado"_s,
        u"'"_s,
        u"'Archivo de idioma"_s,
        lineaIdioma,
        u"'"_s,
        u"'Filtros de directorios."_s,
        u"-LOGS"_s,
        u"-PCX"_s,
        u"-ROMS"_s,
        u"-SAVES"_s,
        u"-CFG"_s,
        u"-HI"_s,
        u"-INP"_s,
        u"-ZIPROMS"_s,
        u"-DATAS"_s,
        u"-SAMPLES"_s,
        u"-ARTWORK"_s,
    };
}

Status EscribeConfiguracionInicial(const QString &programFolder, const QString &lineaIdioma)
{
    return rewriteTextFile(rutaConfiguracion(programFolder), lineasConfiguracionInicial(lineaIdioma));
}

QStringList reescribirSeccion(const QStringList &lines, const QString &marcador, const QStringList &valores)
{
    QStringList out;
    out.reserve(lines.size() + valores.size());
    bool saltando = false;
    for (const QString &line : lines) {
        if (!saltando)
            out.append(line);
        if (line.left(2) == marcador) {
            for (const QString &valor : valores)
                out.append(withoutControls(valor));
            out.append(kCierreSeccion);
            saltando = true;
        }
        if (line == kCierreSeccion)
            saltando = false;
    }
    return out;
}

Status ReescribeConfiguracion(const QString &programFolder,
                              const std::function<QStringList(const QStringList &)> &cambio)
{
    const QString path = rutaConfiguracion(programFolder);
    const Result<QStringList> lines = readTextLines(path);
    if (!lines.ok())
        return lines.failure();
    const QStringList nuevas = cambio(lines.value());
    if (nuevas == lines.value())
        return Status::success();
    return rewriteTextFile(path, nuevas);
}

Status ReescribeSeccion(const QString &programFolder, const QString &marcador, const QStringList &valores)
{
    return ReescribeConfiguracion(
        programFolder, [&](const QStringList &lines) { return reescribirSeccion(lines, marcador, valores); });
}

QStringList reescribirFiltros(const QStringList &lines, const QString &texto)
{
    QStringList out;
    for (const QString &line : lines) {
        out.append(line);
        if (line.left(2) == u"'F") {
            for (const QString &item : withoutControls(texto).split(u',')) {
                if (item.isEmpty())
                    break;
                out.append(u'-' + item.toUpper());
            }
            break;
        }
    }
    return out;
}

QString TextoFiltros(const QStringList &filtros)
{
    QStringList parts;
    for (const QString &f : filtros) {
        if (f.isEmpty())
            break;
        parts.append(f);
    }
    return parts.join(u',');
}

}  // namespace kv
