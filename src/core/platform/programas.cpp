#include "core/platform/programas.h"

#include "core/base/examinar.h"
#include "core/base/folders.h"
#include "core/base/textfile.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace kv {

QString nombrePrograma(const QString &emulador)
{
    QString nombre;
    for (const QChar c : emulador) {
        if (c.isLetterOrNumber())
            nombre += c.toLower();
    }
    return nombre;
}

QString buscarPrograma(const QString &nombre, const QString &path, const QStringList &extra)
{
    if (!isSingleName(nombre))
        return {};
    const QStringList carpetas = path.split(u':', Qt::SkipEmptyParts) + extra;
    for (const QString &carpeta : carpetas) {
        // A relative part ("." among them) would find a program of whatever folder we are in.
        if (!carpeta.startsWith(kSep))
            continue;
        const QString ruta = unirRuta(carpeta, nombre);
        const QByteArray nativa = QFile::encodeName(ruta);
        struct stat st {};
        if (::stat(nativa.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(nativa.constData(), X_OK) == 0)
            return ruta;
    }
    return {};
}

}  // namespace kv
