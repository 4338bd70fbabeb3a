/*
 * Reads and writes the settings file. Lines starting with '-' are values, read by position
 * whatever section holds them; a section begins at a line whose first two characters are its
 * marker and ends at a lone quote line. Reading keeps each number's failure for
 * comprobarConfiguracion to judge against the number of systems. Writing replaces the chosen
 * sections' value lines and rewrites the file only when a line changed.
 */
#include "core/settings/configuracion.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"

#include <QLocale>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

const QString kMarcadorPrimeraEjecucion = u"VACIO"_s;
const QString kCierreSeccion = u"'"_s;

QString rutaConfiguracion(const QString &carpetaPrograma)
{
    return resolvePath(carpetaPrograma + kSep + kArchivoConfiguracion);
}

// A number as the reading pass takes it back: 1 as "1", 0.5 as "0.5".
QString textoNumero(double numero)
{
    // Fewest digits that read back as the same double, so a saved position parses to exactly what
    // was written.
    return QString::number(numero, 'g', QLocale::FloatingPointShortest);
}

// The heading's first two characters, by which a writer finds its section.
QString marcador(Seccion seccion)
{
    switch (seccion) {
    case Seccion::Ultimo:
        return u"'U"_s;
    case Seccion::Grabar:
        return u"'S"_s;
    case Seccion::Editor:
        return u"'E"_s;
    case Seccion::Mensaje:
        return u"'M"_s;
    case Seccion::Idioma:
        return u"'A"_s;
    case Seccion::Filtros:
        break;
    }
    return u"'F"_s;
}

// The value lines of a section but the filters'.
QStringList lineasValor(const Configuracion &c, Seccion seccion)
{
    switch (seccion) {
    case Seccion::Ultimo:
        return {u'-' + textoNumero(c.UltimoSistema), u'-' + textoNumero(c.UltimoEmulador)};
    case Seccion::Grabar:
        return {u'-' + textoNumero(c.GrabarUltimo)};
    case Seccion::Editor:
        // An unset editor writes a bare dash, which reads back as a failure and so leaves
        // TipoEditor empty again.
        return {u'-' + (c.TipoEditor ? textoNumero(*c.TipoEditor) : QString())};
    case Seccion::Mensaje:
        return {u'-' + c.MensajeFinDOS};
    case Seccion::Idioma:
        return {u'-' + c.ArchivoIdioma.toUpper()};
    case Seccion::Filtros:
        break;
    }
    return {};
}

}  // namespace

Result<double> valorNumerico(const QString &valor)
{
    bool ok = false;
    // Trimmed first; an empty value fails here as TypeMismatch, and NaN is refused too.
    const double number = valor.trimmed().toDouble(&ok);
    if (!ok || std::isnan(number))
        return Failure{err::TypeMismatch, u"not a number: "_s + valor};
    // "3e9" and "-2147483648" both give Overflow, since the magnitude is compared with the int
    // maximum.
    if (std::fabs(number) > std::numeric_limits<int>::max())
        return Failure{err::Overflow, u"number out of range: "_s + valor};
    return number;
}

int posicionValida(double posicion, int cuantos)
{
    // With 3 entries, 2 gives 2, while 3, -1 and 1.5 give -1; NaN also fails the floor test.
    if (posicion < 0 || posicion >= cuantos || posicion != std::floor(posicion))
        return -1;
    return static_cast<int>(posicion);
}

Result<Configuracion> comprobarConfiguracion(const LecturaConfiguracion &lectura, int sistemas)
{
    if (!lectura.GrabarUltimo.ok())
        return lectura.GrabarUltimo.failure();
    Configuracion c = lectura.configuracion;
    c.GrabarUltimo = lectura.GrabarUltimo.value();
    // GrabarUltimo 0 means positions are not saved, so none is checked and they stay as
    // lectura.configuracion holds them.
    if (c.GrabarUltimo == 0)
        return c;
    const bool sistemaUsado = sistemas > 0;
    // The system position must be a number only when systems exist, the emulator position only
    // when the system position names one of them: with 4 systems and UltimoSistema 7, a bad
    // emulator value becomes kSinEmuladorSeleccionado instead of a failure.
    if (sistemaUsado && !lectura.UltimoSistema.ok())
        return lectura.UltimoSistema.failure();
    c.UltimoSistema = lectura.UltimoSistema.ok() ? lectura.UltimoSistema.value() : 0;
    const bool emuladorUsado = sistemaUsado && posicionValida(c.UltimoSistema, sistemas) >= 0;
    if (emuladorUsado && !lectura.UltimoEmulador.ok())
        return lectura.UltimoEmulador.failure();
    c.UltimoEmulador =
        lectura.UltimoEmulador.ok() ? lectura.UltimoEmulador.value() : kSinEmuladorSeleccionado;
    return c;
}

Result<bool> esPrimeraEjecucion(const QStringList &lines)
{
    // An empty file is a failure, not a first run.
    if (lines.isEmpty())
        return Failure{err::InputPastEnd, u"the settings file is empty"_s};
    for (const QString &line : lines) {
        const QStringList fields = splitFields(line);
        // The marker counts in any field of any line, as splitFields cuts it.
        if (fields.contains(kMarcadorPrimeraEjecucion))
            return true;
    }
    return false;
}

LecturaConfiguracion leerValores(const QStringList &lines)
{
    QStringList valores;
    for (const QString &line : lines) {
        // The dash is dropped; comment lines starting with a quote are skipped, whatever their
        // section.
        if (line.startsWith(u'-'))
            valores.append(line.mid(1));
    }
    // A file with fewer value lines leaves the missing settings empty.
    constexpr int kUnicos = 6;
    // Padding adds empty strings, which valorNumerico refuses, so missing numbers come out as
    // failures.
    if (valores.size() < kUnicos)
        valores.resize(kUnicos);
    LecturaConfiguracion l{
        {}, valorNumerico(valores.at(2)), valorNumerico(valores.at(0)), valorNumerico(valores.at(1))};
    Configuracion &c = l.configuracion;
    // An unreadable editor value leaves TipoEditor empty instead of failing.
    if (const Result<double> editor = valorNumerico(valores.at(3)); editor.ok())
        c.TipoEditor = editor.value();
    c.MensajeFinDOS = valores.at(4).trimmed();
    c.ArchivoIdioma = valores.at(5);
    // The list has room for 150 filters; later lines are not kept.
    c.FiltrosDirectorios = valores.mid(kUnicos, Configuracion::kMaxFiltros);
    c.TextoFiltros = TextoFiltros(c.FiltrosDirectorios);
    return l;
}

Result<LecturaConfiguracion> LeeConfiguracion(const QString &carpetaPrograma,
                                              const std::function<Status()> &primeraInstalacion)
{
    const QString path = rutaConfiguracion(carpetaPrograma);
    Result<QStringList> lines = readTextLines(path);
    if (!lines.ok())
        return lines.failure();
    const Result<bool> primera = esPrimeraEjecucion(lines.value());
    if (!primera.ok())
        return primera.failure();
    if (primera.value()) {
        if (const Status escrito = primeraInstalacion(); !escrito.ok())
            return escrito.failure();
        // The file is read again once so values come from what the installer wrote; the marker is
        // not checked a second time.
        lines = readTextLines(rutaConfiguracion(carpetaPrograma));
        if (!lines.ok())
            return lines.failure();
    }
    return leerValores(lines.value());
}

QStringList lineasConfiguracionInicial(const QString &lineaIdioma)
{
    // 34 dashes match the 34 characters between the bars of the boxed title lines.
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

Status EscribeConfiguracionInicial(const QString &carpetaPrograma, const QString &lineaIdioma)
{
    return rewriteTextFile(rutaConfiguracion(carpetaPrograma), lineasConfiguracionInicial(lineaIdioma));
}

QStringList reescribirSeccion(const QStringList &lines, const QString &marcador, const QStringList &valores)
{
    QStringList out;
    out.reserve(lines.size() + valores.size());
    bool saltando = false;
    for (const QString &line : lines) {
        if (!saltando)
            out.append(line);
        // The heading line is kept, followed by the new values without control characters and one
        // closing quote line; every old line up to and including the next lone quote line is then
        // dropped.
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

QStringList reescribirFiltros(const QStringList &lines, const QString &texto)
{
    QStringList out;
    for (const QString &line : lines) {
        out.append(line);
        // Lines after the filters' heading are all replaced, so the filters must be the file's
        // last section; items stop at the first empty one, so "logs,,pcx" writes only -LOGS.
        if (line.left(2) == marcador(Seccion::Filtros)) {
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

Status grabarSecciones(const QString &carpetaPrograma, const Configuracion &configuracion,
                       const QList<Seccion> &secciones)
{
    const QString path = rutaConfiguracion(carpetaPrograma);
    const Result<QStringList> lines = readTextLines(path);
    if (!lines.ok())
        return lines.failure();
    QStringList nuevas = lines.value();
    for (const Seccion seccion : secciones) {
        if (seccion == Seccion::Filtros)
            nuevas = reescribirFiltros(nuevas, configuracion.TextoFiltros);
        else
            nuevas = reescribirSeccion(nuevas, marcador(seccion), lineasValor(configuracion, seccion));
    }
    // An unchanged file is not rewritten.
    if (nuevas == lines.value())
        return Status::success();
    return rewriteTextFile(path, nuevas);
}

QString TextoFiltros(const QStringList &filtros)
{
    QStringList parts;
    for (const QString &f : filtros) {
        // Stops at the first empty filter: {"LOGS", "", "PCX"} gives "LOGS", the same cut
        // reescribirFiltros makes.
        if (f.isEmpty())
            break;
        parts.append(f);
    }
    return parts.join(u',');
}

}  // namespace kv
