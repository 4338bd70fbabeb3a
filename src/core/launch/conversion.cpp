/*
 * Turns an emulator's PCX screenshots into GIFs by running an external converter on each, and
 * builds the report of the run. capturasPCX gives the names to take. convertirCapturas first
 * removes the scratch files a killed run left behind, then converts the names one by one, counting
 * successes and failures and keeping the reason for the first failure. informeConversion turns
 * that result into localized text.
 */
#include "core/launch/conversion.h"

#include "core/base/folders.h"
#include "core/settings/textos.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

QString enCarpeta(const QString &carpeta, const QString &nombre)
{
    // Avoids a doubled slash when the folder already ends in one.
    return carpeta.endsWith(u'/') ? QString(carpeta + nombre) : QString(carpeta + u'/' + nombre);
}

// Where the converter writes the GIF of `pcx`: the name without its last extension and
// ".gif" in either case, looked up ignoring case.
bool hayGif(const QString &carpeta, const QString &pcx)
{
    // punto > 0 keeps a name that starts with its only dot whole: ".PCX" looks for ".PCX.GIF",
    // while "shot.pcx" looks for "shot.GIF".
    const qsizetype punto = pcx.lastIndexOf(u'.');
    const QString gif = (punto > 0 ? pcx.left(punto) : pcx) + u".GIF"_s;
    return QFile::exists(resolvePath(enCarpeta(carpeta, gif)));
}

// The converter writes each GIF to a scratch file ".NAME.GIF.XXXXXX" beside it and renames it
// into place; a converter killed in between leaves the scratch file, hidden, behind.
bool esRestoDeConversion(const FolderEntry &e)
{
    // Example: ".a.GIF.Ab12C9" splits at its last dot into "Ab12C9" (six ASCII letters or digits)
    // and ".a.GIF", which ends in ".gif", so a hidden file of that name is a leftover.
    const qsizetype punto = e.name.lastIndexOf(u'.');
    const QStringView resto = QStringView(e.name).mid(punto + 1);
    return e.isFile && e.hidden && resto.size() == 6 &&
           std::all_of(resto.begin(), resto.end(),
                       [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; }) &&
           QStringView(e.name).left(punto).endsWith(u".gif", Qt::CaseInsensitive);
}

void quitarRestosDeConversion(const QString &carpeta)
{
    for (const FolderEntry &e : listFolder(carpeta, u"*"_s, ListKind::FilesAndFolders)) {
        if (esRestoDeConversion(e))
            QFile::remove(enCarpeta(carpeta, e.name));
    }
}

MotivoFallo motivoFallo(const QString &carpeta, const QString &pcx, bool escrito)
{
    const QFileInfo archivo(pcx);
    // A missing, non-file or unreadable PCX is blamed on the picture before anything else.
    if (!archivo.isFile() || !archivo.isReadable())
        return MotivoFallo::Ilegible;
    // escrito means the GIF was made but the PCX could not be removed, so the folder is at fault.
    if (escrito || !QFileInfo(carpeta).isWritable())
        return MotivoFallo::NoEscribible;
    // The picture is readable and the folder writable, yet no GIF appeared: the converter is at
    // fault.
    return MotivoFallo::FalloConvertidor;
}

}  // namespace

QStringList capturasPCX(const QString &carpeta)
{
    QStringList nombres;
    // An emulator without a screenshot folder has none: the current folder is not it.
    if (carpeta.isEmpty())
        return nombres;
    for (const FolderEntry &e : listFolder(carpeta, u"*PCX"_s, ListKind::FilesAndFolders)) {
        if (e.name != u"."_s && e.name != u".."_s)
            nombres.append(e.name);
    }
    nombres.sort();
    return nombres;
}

ResultadoConversion convertirCapturas(const QString &convertidor, const QString &carpeta,
                                      const QStringList &nombres, const Espera &espera,
                                      const std::function<void(int, int)> &progreso)
{
    ResultadoConversion resultado;
    // With no folder nothing is swept, so the current folder is never touched.
    if (!carpeta.isEmpty())
        quitarRestosDeConversion(carpeta);
    for (const QString &nombre : nombres) {
        const QString pcx = enCarpeta(carpeta, nombre);
        const Result<ProcessEnd> fin = EjecutaYEspera(Command{convertidor, {pcx}, QString()}, espera);
        // Success needs all four: the converter ran, did not crash, exited with 0, and its GIF
        // exists.
        const bool escrito =
            fin.ok() && !fin.value().crashed && fin.value().exitCode == 0 && hayGif(carpeta, nombre);
        // A PCX that cannot be removed counts as a failure even though its GIF was written.
        if (escrito && QFile::remove(pcx)) {
            ++resultado.convertidas;
        } else {
            ++resultado.fallidas;
            // Only the first failure's reason is kept; later ones only add to the count.
            if (resultado.motivo == MotivoFallo::Ninguno)
                resultado.motivo = motivoFallo(carpeta, pcx, escrito);
        }
        if (progreso)
            progreso(resultado.convertidas + resultado.fallidas, int(nombres.size()));
    }
    return resultado;
}

QString informeConversion(const TextosIdioma &textos, const ResultadoConversion &resultado)
{
    const int n = resultado.convertidas;
    // Only exactly one file uses the singular pair; zero uses the plural one, as "<MI> 0 <MD>".
    QString informe = n == 1
                          ? QString(textos[Texto::Msg_IMGTrans1I] + u" 1 "_s + textos[Texto::Msg_IMGTrans1D])
                          : QString(textos[Texto::Msg_IMGTransMI] + u' ' + QString::number(n) + u' ' +
                                    textos[Texto::Msg_IMGTransMD]);
    if (resultado.fallidas > 0)
        informe += u'\n' + textos[Texto::Msg_IMGFallidas] + u' ' + QString::number(resultado.fallidas);
    // motivo is set only together with a failure, so this line always follows the count line.
    switch (resultado.motivo) {
    case MotivoFallo::Ninguno:
        break;
    case MotivoFallo::Ilegible:
        informe += u'\n' + textos[Texto::Msg_IMGIlegible];
        break;
    case MotivoFallo::NoEscribible:
        informe += u'\n' + textos[Texto::Msg_IMGNoEscribe];
        break;
    case MotivoFallo::FalloConvertidor:
        informe += u'\n' + textos[Texto::Msg_IMGFalloConv];
        break;
    }
    return informe;
}

}  // namespace kv
