/*
 * Maps an emulator kind's digit to and from how its games are stored and whether the program
 * starts alone, and sorts game names into zip, 7z or plain. de builds the digit from the wizard's
 * choices, almacen reads it back, and pasoJuego derives the command-line mode from almacen. The
 * free functions all go through archivoJuego, so the archive test lives in one place.
 */
#include "core/catalogue/tipoemulador.h"

using namespace Qt::StringLiterals;

namespace kv {

TipoEmulador TipoEmulador::de(Almacen almacen, bool programaSolo)
{
    // Example: ZipDescomprimido (2) with programaSolo gives '0' + 2 + 5 = '7'.
    return TipoEmulador(QChar(u'0' + static_cast<int>(almacen) + (programaSolo ? 5 : 0)));
}

std::optional<Almacen> TipoEmulador::almacen() const
{
    const char16_t d = digito_.unicode();
    if (d >= u'0' && d <= u'3')
        return static_cast<Almacen>(d - u'0');
    // The program-alone twins map back by subtracting '5', so '7' gives ZipDescomprimido just as
    // '2' does; '4', '9' or any other character gives nothing.
    if (d >= u'5' && d <= u'8')
        return static_cast<Almacen>(d - u'5');
    return std::nullopt;
}

PasoJuego TipoEmulador::pasoJuego(const QString &emulador) const
{
    if (programaSolo() || !conocido())
        return PasoJuego::Ninguno;
    // conocido() was checked above, so almacen() holds a value here.
    switch (*almacen()) {
    case Almacen::Archivos:
        return PasoJuego::Ruta;
    case Almacen::Carpetas:
        return PasoJuego::Carpeta;
    case Almacen::ZipDescomprimido:
        return PasoJuego::CarpetaJuego;
    case Almacen::ZipAbierto:
        // The name is upper-cased first, so "NeoRage" in any case matches.
        return emulador.toUpper() == u"NEORAGE" ? PasoJuego::RutaZip : PasoJuego::Set;
    }
    return PasoJuego::Ninguno;
}

Archivo archivoJuego(const QString &nombre)
{
    if (nombre.endsWith(u".7z", Qt::CaseInsensitive))
        return Archivo::SieteZip;
    // 7z is tested first; the zip test has no dot, so "GAMEZIP" counts as zip too.
    return nombre.endsWith(u"zip", Qt::CaseInsensitive) ? Archivo::Zip : Archivo::Ninguno;
}

QString extensionArchivo(const QString &nombre)
{
    return archivoJuego(nombre) == Archivo::SieteZip ? u".7Z"_s : u".ZIP"_s;
}

QString etiquetaArchivo(const QString &nombre)
{
    switch (archivoJuego(nombre)) {
    case Archivo::Zip:
        return u" [ZIP]"_s;
    case Archivo::SieteZip:
        return u" [7Z]"_s;
    case Archivo::Ninguno:
        break;
    }
    return u" [NOR]"_s;
}

QStringList patronesListado(const QStringList &patrones, TipoEmulador tipo)
{
    if (!tipo.desempaqueta())
        return patrones;
    QStringList out;
    out.reserve(patrones.size() + 1);
    for (const QString &patron : patrones) {
        // An empty pattern ends the list: it and every pattern after it are dropped.
        if (patron.isEmpty())
            break;
        out.append(patron);
        // "*.7Z" is added right after "*.ZIP" only when the input list does not already hold it in
        // any case.
        if (patron.compare(u"*.ZIP", Qt::CaseInsensitive) == 0 &&
            !patrones.contains(u"*.7Z", Qt::CaseInsensitive))
            out.append(u"*.7Z"_s);
    }
    return out;
}

}  // namespace kv
