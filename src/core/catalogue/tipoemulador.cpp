#include "core/catalogue/tipoemulador.h"

using namespace Qt::StringLiterals;

namespace kv {

Archivo archivoJuego(const QString &nombre)
{
    if (nombre.endsWith(u".7z", Qt::CaseInsensitive))
        return Archivo::SieteZip;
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
        if (patron.isEmpty())
            break;
        out.append(patron);
        if (patron.compare(u"*.ZIP", Qt::CaseInsensitive) == 0 &&
            !patrones.contains(u"*.7Z", Qt::CaseInsensitive))
            out.append(u"*.7Z"_s);
    }
    return out;
}

}  // namespace kv
