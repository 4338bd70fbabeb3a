/*
 * Keeps one system's description records from Kaveli.rom in memory with a name index, and computes
 * and writes the file's description and parameter records. cargarDeArchivo skips reading when the
 * system and file stamp match the last load; otherwise CargarSeccion refills registros_, cuts
 * visibles_ at the first empty name and indexes first slots by upper-cased name. The free
 * lower-case functions turn old lines into new ones. The Grabar functions strip controls from
 * typed text, refuse what cannot be stored, and hand the line change to ReescribeArchivoRoms.
 */
#include "core/roms/baseroms.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"
#include "core/catalogue/tipoemulador.h"
#include "core/settings/textos.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {

bool igualSinCaso(const QString &a, const QString &b)
{
    return a.toUpper() == b.toUpper();
}

bool esBlanco(QChar c)
{
    return c == u' ' || c == u'\t';
}

// A field written so that every reader takes it back whole: between double quotes when it holds
// a comma or has blanks at its ends, and, as a record's first field, when the line would
// otherwise read as a closing line, the end marker or the parameter block's header.
QString campoEscrito(const QString &texto, bool primero)
{
    // For example "Sonic, the" and " x" are quoted anywhere, while "'x", "[x" and "parametros x"
    // are quoted only as a first field, since only there could they be taken for another kind of
    // line.
    const bool comillas = texto.contains(u',') ||
                          (!texto.isEmpty() && (esBlanco(texto.front()) || esBlanco(texto.back()))) ||
                          (primero && (texto.startsWith(u'\'') || texto.startsWith(u'[') ||
                                       texto.startsWith(u"Parametros", Qt::CaseInsensitive)));
    // An inner double quote is not escaped; the Grabar functions refuse such text through
    // motivoNoGuardable before writing.
    return comillas ? u'"' + texto + u'"' : texto;
}

QString registroParametros(const QString &clave, const QString &sistema, const QString &emulador,
                           const QString &parametros)
{
    return campoEscrito(clave, true) + u',' + campoEscrito(sistema, false) + u',' +
           campoEscrito(emulador, false) + u',' + campoEscrito(parametros, false);
}

Failure noGuardable(const QString &clave, const QString &texto)
{
    return {err::InvalidCall, u"Kaveli.rom cannot hold the record "_s + clave + u": "_s + texto};
}

}  // namespace

// ---------------------------------------------------------------------------------------
// BaseRoms

void BaseRoms::vaciar()
{
    origen_ = {};
    registros_.clear();
    visibles_ = 0;
    porNombre_.clear();
}

Status BaseRoms::cargarDeArchivo(const QString &carpetaPrograma, const QString &sistema)
{
    Origen origen{sistema, fileStamp(resolvePath(carpetaPrograma + kSep + kArchivoRoms))};
    // Only a file with a stamp can match, so an unstampable file is read every time; a different
    // sistema also forces a read.
    if (origen.sello && origen == origen_)
        return Status::success();
    const Result<QStringList> lines = leerArchivoRoms(carpetaPrograma);
    if (!lines.ok()) {
        vaciar();
        return lines.failure();
    }
    // origen_ is set only after CargarSeccion, because CargarSeccion calls vaciar, which resets
    // origen_; swapped, the cache would never match.
    CargarSeccion(lines.value(), sistema);
    origen_ = std::move(origen);
    return Status::success();
}

void BaseRoms::CargarSeccion(const QStringList &lines, const QString &sistema)
{
    vaciar();
    const std::optional<SeccionRoms> seccion = buscarSeccion(lines, sistema);
    if (!seccion)
        return;
    registros_.reserve(seccion->cierre - seccion->cabecera - 1);
    porNombre_.reserve(seccion->cierre - seccion->cabecera - 1);
    for (qsizetype i = seccion->cabecera + 1; i < seccion->cierre; ++i) {
        const QStringList fields = splitFields(lines.at(i));
        // A one-field line gets an empty description through value(1).
        registros_.append({fields.at(0), fields.value(1)});
    }
    visibles_ = registros_.size();
    for (qsizetype slot = 0; slot < registros_.size(); ++slot) {
        const RegistroRom &r = registros_.at(slot);
        if (r.Nombre.isEmpty()) {
            // Records after the first empty name stay in registros_ but are neither counted
            // visible nor indexed.
            visibles_ = slot;
            break;
        }
        const QString nombre = r.Nombre.toUpper();
        // Only the first slot of a duplicated name is kept, matching the first-match lookups.
        if (!porNombre_.contains(nombre))
            porNombre_.insert(nombre, slot);
    }
}

qsizetype BaseRoms::primeroPorNombre(const QString &nombre) const
{
    // An undescribed section is the common case of a large folder: no name to fold.
    if (porNombre_.isEmpty())
        return -1;
    return porNombre_.value(nombre.toUpper(), -1);
}

qsizetype BaseRoms::primeroPorArchivoZip(const QString &archivo) const
{
    if (porNombre_.isEmpty())
        return -1;
    const QString extension = extensionArchivo(archivo);
    if (!archivo.endsWith(extension, Qt::CaseInsensitive))
        return -1;
    // For "pacman.zip" with extension ".ZIP" the lookup key is "PACMAN"; a name not ending in the
    // extension finds nothing.
    return porNombre_.value(archivo.first(archivo.size() - extension.size()).toUpper(), -1);
}

// ---------------------------------------------------------------------------------------
// The file

QString registroDescripcion(const QString &nombre, const QString &descripcion)
{
    return campoEscrito(nombre, true) + u",\"" + descripcion + u'"';
}

QString claveRegistro(const QString &entrada, TipoEmulador tipo)
{
    // For a zip kind, "pacman.zip" becomes "PACMAN"; other kinds keep the whole name in capitals.
    QString clave = entrada.toUpper();
    if (tipo.zip())
        clave.chop(extensionArchivo(entrada).size());
    return clave;
}

std::optional<Texto> motivoNoGuardable(const QString &clave, const QString &texto)
{
    // Each of these would be read back as a different key or break the line, so the record is
    // refused rather than written altered.
    if (clave.isEmpty() || clave == kCierreRoms || clave.contains(u'"') || withoutControls(clave) != clave)
        return Texto::Msg_NoGuardNombre1;
    if (texto.contains(u'"'))
        return Texto::Msg_NoComillas1;
    return std::nullopt;
}

QString LeerParametrosEmulador(const QStringList &lines, const QString &clave, const QString &sistema,
                               const QString &emulador)
{
    qsizetype i = 0;
    while (i < lines.size() && !lines.at(i).startsWith(kCabeceraParametros))
        ++i;
    // Searching starts after the parameters header; with no header i is already past the end and
    // nothing is found, giving empty parameters.
    for (++i; i < lines.size(); ++i) {
        const QStringList f = splitFields(lines.at(i));
        if (f.at(0) == kCierreRoms)
            return {};
        if (igualSinCaso(f.at(0), clave) && igualSinCaso(f.value(1), sistema) &&
            igualSinCaso(f.value(2), emulador))
            return f.value(3);
    }
    return {};
}

QStringList lineasConParametros(const QStringList &lines, const QString &clave, const QString &sistema,
                                const QString &emulador, const QString &anteriores, const QString &nuevos)
{
    if (nuevos == anteriores)
        return lines;
    const QString nuevo = registroParametros(clave, sistema, emulador, nuevos);
    // An empty anteriores is taken as no record yet: the new one goes right after the block
    // header, and without a header the lines come back unchanged.
    if (anteriores.isEmpty()) {
        QStringList out = lines;
        for (qsizetype i = 0; i < out.size(); ++i) {
            if (out.at(i).startsWith(kCabeceraParametros)) {
                out.insert(i + 1, nuevo);
                break;
            }
        }
        return out;
    }
    // Records of other games are written back as they stand: taken apart and put together
    // again, a quoted parameter text or a fifth field would be lost.
    return reescribirBloqueParametros(lines, [&](const QString &line, const QStringList &f) {
        // An empty nuevos drops the matching record instead of writing one with empty parameters.
        if (igualSinCaso(f.at(0), clave))
            return nuevos.isEmpty() ? QStringList() : QStringList{nuevo};
        return QStringList{line};
    });
}

Status GrabarParametros(const QString &carpetaPrograma, const QString &clave, const QString &sistema,
                        const QString &emulador, const QString &anteriores, const QString &nuevos)
{
    // Controls are stripped before the comparison, so text differing from the stored parameters
    // only in control characters writes nothing.
    const QString limpios = withoutControls(nuevos);
    if (limpios == anteriores)
        return Status::success();
    if (motivoNoGuardable(clave, limpios))
        return noGuardable(clave, limpios);
    return ReescribeArchivoRoms(carpetaPrograma, [&](const QStringList &lines) {
        return lineasConParametros(lines, clave, sistema, emulador, anteriores, limpios);
    });
}

QStringList lineasConDescripcion(const QStringList &lines, const QString &sistema, const QString &entrada,
                                 const QString &nombre, const QString &nueva, TipoEmulador tipo)
{
    if (nueva == entrada)
        return lines;
    const std::optional<SeccionRoms> seccion = buscarSeccion(lines, sistema);
    if (!seccion)
        return lines;
    QStringList out = lines;
    if (!nombre.isEmpty()) {
        // The record the entry was made from: the section's first whose name is `nombre`, as the
        // list looked it up, so that another game sharing its description stays as it is.
        for (qsizetype i = seccion->cabecera + 1; i < seccion->cierre; ++i) {
            if (igualSinCaso(splitFields(out.at(i)).at(0), nombre)) {
                // The name is written in capitals; when no record matches, the lines come back
                // unchanged.
                out[i] = registroDescripcion(nombre.toUpper(), nueva);
                break;
            }
        }
        return out;
    }
    // The new record goes first in the section, so the first-match lookup finds it ahead of any
    // later record with the same key.
    out.insert(seccion->cabecera + 1, registroDescripcion(claveRegistro(entrada, tipo), nueva));
    return out;
}

Status GrabarDescripcion(const QString &carpetaPrograma, const QString &sistema, const QString &entrada,
                         const QString &nombre, const QString &nueva, TipoEmulador tipo)
{
    const QString limpia = withoutControls(nueva);
    if (limpia == entrada)
        return Status::success();
    // A described entry keeps its record's name as key; a plain one derives it from the entry as
    // claveRegistro does.
    const QString clave = nombre.isEmpty() ? claveRegistro(entrada, tipo) : nombre;
    if (motivoNoGuardable(clave, limpia))
        return noGuardable(clave, limpia);
    return ReescribeArchivoRoms(carpetaPrograma, [&](const QStringList &lines) {
        return lineasConDescripcion(lines, sistema, entrada, nombre, limpia, tipo);
    });
}

}  // namespace kv
