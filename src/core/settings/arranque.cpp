/*
 * Start-up support: the required program files, a check that stops at the first one missing, the
 * error box text for a failure, and language texts loaded without writing any file.
 */
#include "core/settings/arranque.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"
#include "core/settings/configuracion.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kv {

QStringList archivosRequeridos()
{
    return {u"Kaveli.emu"_s, u"Kaveli.rom"_s, u"Kaveli.sye"_s, u"Kaveli.cfg"_s, u"cvtgif15"_s};
}

Status comprobarArchivosRequeridos(const QString &carpetaPrograma)
{
    for (const QString &name : archivosRequeridos()) {
        const QString path = resolvePath(carpetaPrograma + kSep + name);
        // The failure carries the resolved path of the first missing file only.
        if (!QFileInfo::exists(path))
            return Failure{err::FileNotFound, path};
    }
    return Status::success();
}

QString textoErrorArranque(const Failure &failure)
{
    // Only err::FileNotFound gets the file list; any other failure shows its number alone.
    if (failure.number != err::FileNotFound)
        return u"An unknown error has occurred. (ERR "_s + QString::number(failure.number) + u')';
    // The archive library is part of the program, so the report names no library folder.
    return QStringList{
        u"Cannot find any of these files:"_s,
        QString(27, QChar(0x00AF)),
        u"In the program directory"_s,
        u"   Kaveli.cfg"_s,
        u"   Kaveli.emu"_s,
        u"   Kaveli.rom"_s,
        u"   Kaveli.sye"_s,
        u"   Kaveli.txt"_s,
        u"   cvtgif15"_s,
        QString(),
    }
        .join(u'\n');
}

TextosIdioma textosSinEscribir(const QString &carpetaPrograma)
{
    TextosIdioma textos;
    const Result<QStringList> lineas =
        readTextLines(resolvePath(carpetaPrograma + kSep + kArchivoConfiguracion));
    // leerValores only parses; unlike LeeConfiguracion nothing here runs the first-run installer,
    // so no file is written.
    if (lineas.ok())
        (void)cargarIdioma(carpetaPrograma, leerValores(lineas.value()).configuracion.ArchivoIdioma, textos);
    return textos;
}

}  // namespace kv
