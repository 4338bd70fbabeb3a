#include "core/roms/baseroms.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"
#include "core/settings/textos.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

const QString kCierre = u"'"_s;
const QString kCabeceraParametros = u"Parametros especificos"_s;

bool igualSinCaso(const QString &a, const QString &b)
{
    return a.toUpper() == b.toUpper();
}

QString campo(const QStringList &fields, qsizetype i)
{
    return i < fields.size() ? fields.at(i) : QString();
}

bool esCierre(const QString &line)
{
    return line.contains(u'\'') && splitFields(line).at(0) == kCierre;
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
    const bool comillas = texto.contains(u',') ||
                          (!texto.isEmpty() && (esBlanco(texto.front()) || esBlanco(texto.back()))) ||
                          (primero && (texto.startsWith(u'\'') || texto.startsWith(u'[') ||
                                       texto.startsWith(u"Parametros", Qt::CaseInsensitive)));
    return comillas ? u'"' + texto + u'"' : texto;
}

QString registroParametros(const QString &clave, const QString &sistema, const QString &emulador,
                           const QString &parametros)
{
    return campoEscrito(clave, true) + u',' + campoEscrito(sistema, false) + u',' +
           campoEscrito(emulador, false) + u',' + campoEscrito(parametros, false);
}

QString registroDescripcion(const QString &nombre, const QString &descripcion)
{
    return campoEscrito(nombre, true) + u",\"" + descripcion + u'"';
}

// Where the sections are. A header is the line that opens a section: the first line after the
// parameter block's closing line, or after the closing line of the section before, empty lines
// passed over; there the first line that begins with "[" is the end marker. Nothing else is a
// header, so a note, a record or the block's own lines that read like a system's name are never
// taken for one. A file without a parameter block has its first section on its first line.
struct SeccionRoms {
    qsizetype cabecera = -1;
    qsizetype cierre = -1;  // its closing line, or the number of lines when it has none
};
struct EstructuraRoms {
    QList<SeccionRoms> secciones;
    qsizetype marcadorFin = -1;
};

EstructuraRoms estructuraRoms(const QStringList &lines)
{
    EstructuraRoms e;
    qsizetype i = 0;
    while (i < lines.size() && !lines.at(i).startsWith(kCabeceraParametros))
        ++i;
    if (i < lines.size()) {
        for (++i; i < lines.size() && !esCierre(lines.at(i)); ++i) {
        }
        ++i;
    } else {
        i = 0;
    }
    while (i < lines.size()) {
        const QString &line = lines.at(i);
        if (line.isEmpty()) {
            ++i;
            continue;
        }
        if (line.startsWith(u'[')) {
            e.marcadorFin = i;
            break;
        }
        SeccionRoms seccion{i, i + 1};
        while (seccion.cierre < lines.size() && !esCierre(lines.at(seccion.cierre)))
            ++seccion.cierre;
        e.secciones.append(seccion);
        i = seccion.cierre + 1;
    }
    return e;
}

std::optional<SeccionRoms> buscarSeccion(const QStringList &lines, const QString &sistema)
{
    for (const SeccionRoms &s : estructuraRoms(lines).secciones) {
        if (lines.at(s.cabecera) == sistema)
            return s;
    }
    return std::nullopt;
}

// Walks the parameter records after the first line that begins with `cabecera`, up to the
// record whose first field is "'"; `encontrado` returns true to stop at a record.
QString buscarParametros(const QStringList &lines, const QString &cabecera,
                         const std::function<bool(const QStringList &)> &encontrado)
{
    qsizetype i = 0;
    while (i < lines.size() && !lines.at(i).startsWith(cabecera))
        ++i;
    for (++i; i < lines.size(); ++i) {
        const QStringList fields = splitFields(lines.at(i));
        if (fields.at(0) == kCierre)
            return {};
        if (encontrado(fields))
            return campo(fields, 3);
    }
    return {};
}

// Rewrites the parameter block: `registro` maps each record line (with its fields) to the
// lines that replace it. Empty lines are dropped throughout the file.
QStringList
reescribirBloqueParametros(const QStringList &lines,
                           const std::function<QStringList(const QString &, const QStringList &)> &registro)
{
    QStringList out;
    out.reserve(lines.size() + 1);
    enum { Antes, Dentro, Despues } zona = Antes;
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        if (zona == Dentro) {
            const QStringList fields = splitFields(line);
            if (fields.at(0) == kCierre) {
                zona = Despues;
                out.append(line);
            } else {
                out.append(registro(line, fields));
            }
            continue;
        }
        out.append(line);
        if (zona == Antes && line.startsWith(kCabeceraParametros))
            zona = Dentro;
    }
    return out;
}

Failure noGuardable(const QString &clave, const QString &texto)
{
    return {err::InvalidCall, u"Kaveli.rom cannot hold the record "_s + clave + u": "_s + texto};
}

Status reescribirRoms(const QString &programFolder,
                      const std::function<QStringList(const QStringList &)> &cambio)
{
    const Result<QStringList> lines = leerArchivoRoms(programFolder);
    if (!lines.ok())
        return lines.failure();
    return rewriteTextFile(resolvePath(programFolder + kSep + kArchivoRoms), cambio(lines.value()));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// BaseRoms

void BaseRoms::vaciar()
{
    registros_.clear();
    visibles_ = 0;
    porNombre_.clear();
}

void BaseRoms::CargarSeccion(const QStringList &lines, const QString &sistema)
{
    vaciar();
    const std::optional<SeccionRoms> seccion = buscarSeccion(lines, sistema);
    if (!seccion)
        return;
    for (qsizetype i = seccion->cabecera + 1; i < seccion->cierre && registros_.size() < kMaxRegistros; ++i) {
        const QStringList fields = splitFields(lines.at(i));
        registros_.append({fields.at(0), campo(fields, 1)});
    }
    visibles_ = registros_.size();
    for (qsizetype slot = 0; slot < registros_.size(); ++slot) {
        const RegistroRom &r = registros_.at(slot);
        if (r.Nombre.isEmpty()) {
            visibles_ = slot;
            break;
        }
        const QString nombre = r.Nombre.toUpper();
        if (!porNombre_.contains(nombre))
            porNombre_.insert(nombre, slot);
    }
}

qsizetype BaseRoms::primeroPorNombre(const QString &nombre) const
{
    return porNombre_.value(nombre.toUpper(), -1);
}

qsizetype BaseRoms::primeroPorArchivoZip(const QString &archivo) const
{
    const QString upper = archivo.toUpper();
    if (!upper.endsWith(u".ZIP"))
        return -1;
    return porNombre_.value(upper.left(upper.size() - 4), -1);
}

// ---------------------------------------------------------------------------------------
// The file

QString claveRegistro(const QString &entrada, QChar tipo)
{
    QString clave = entrada.toUpper();
    if (tipo == u'2' || tipo == u'3' || tipo == u'7' || tipo == u'8')
        clave.chop(4);
    return clave;
}

std::optional<Texto> motivoNoGuardable(const QString &clave, const QString &texto)
{
    if (clave.isEmpty() || clave == kCierre || clave.contains(u'"') || withoutControls(clave) != clave)
        return Texto::Msg_NoGuardNombre1;
    if (texto.contains(u'"'))
        return Texto::Msg_NoComillas1;
    return std::nullopt;
}

bool nombreSistemaValido(const QString &nombre)
{
    const QString n = nombre.trimmed();
    return !n.isEmpty() && !n.startsWith(kCierre) && !n.startsWith(u'[') &&
           !n.startsWith(u"Parametros", Qt::CaseInsensitive) && nombreEmuladorValido(n);
}

bool nombreEmuladorValido(const QString &nombre)
{
    return !nombre.contains(u'"') && !nombre.contains(u',');
}

Result<QStringList> leerArchivoRoms(const QString &programFolder)
{
    return readTextLines(resolvePath(programFolder + kSep + kArchivoRoms));
}

QString LeerParametros(const QStringList &lines, const QString &clave)
{
    return buscarParametros(lines, u"Parametros"_s,
                            [&](const QStringList &f) { return igualSinCaso(f.at(0), clave); });
}

QString LeerParametrosEmulador(const QStringList &lines, const QString &clave, const QString &sistema,
                               const QString &emulador)
{
    return buscarParametros(lines, kCabeceraParametros, [&](const QStringList &f) {
        return igualSinCaso(f.at(0), clave) && igualSinCaso(campo(f, 1), sistema) &&
               igualSinCaso(campo(f, 2), emulador);
    });
}

QStringList lineasConParametros(const QStringList &lines, const QString &clave, const QString &sistema,
                                const QString &emulador, const QString &anteriores, const QString &nuevos)
{
    if (nuevos == anteriores)
        return lines;
    const QString nuevo = registroParametros(clave, sistema, emulador, nuevos);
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
        if (igualSinCaso(f.at(0), clave))
            return nuevos.isEmpty() ? QStringList() : QStringList{nuevo};
        return QStringList{line};
    });
}

Status GrabarParametros(const QString &programFolder, const QString &clave, const QString &sistema,
                        const QString &emulador, const QString &anteriores, const QString &nuevos)
{
    const QString limpios = withoutControls(nuevos);
    if (limpios == anteriores)
        return Status::success();
    if (motivoNoGuardable(clave, limpios))
        return noGuardable(clave, limpios);
    return reescribirRoms(programFolder, [&](const QStringList &lines) {
        return lineasConParametros(lines, clave, sistema, emulador, anteriores, limpios);
    });
}

QStringList lineasConDescripcion(const QStringList &lines, const QString &sistema, const QString &entrada,
                                 const QString &nombre, const QString &nueva, QChar tipo)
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
                out[i] = registroDescripcion(nombre.toUpper(), nueva);
                break;
            }
        }
        return out;
    }
    out.insert(seccion->cabecera + 1, registroDescripcion(claveRegistro(entrada, tipo), nueva));
    return out;
}

Status GrabarDescripcion(const QString &programFolder, const QString &sistema, const QString &entrada,
                         const QString &nombre, const QString &nueva, QChar tipo)
{
    const QString limpia = withoutControls(nueva);
    if (limpia == entrada)
        return Status::success();
    const QString clave = nombre.isEmpty() ? claveRegistro(entrada, tipo) : nombre;
    if (motivoNoGuardable(clave, limpia))
        return noGuardable(clave, limpia);
    return reescribirRoms(programFolder, [&](const QStringList &lines) {
        return lineasConDescripcion(lines, sistema, entrada, nombre, limpia, tipo);
    });
}

QStringList lineasConSeccionNueva(const QStringList &lines, const QString &sistema)
{
    const qsizetype fin = estructuraRoms(lines).marcadorFin;
    if (fin < 0)
        return lines;
    QStringList out = lines;
    out.insert(fin, kCierre);
    out.insert(fin, sistema);
    return out;
}

Status AnadirSeccion(const QString &programFolder, const QString &sistema)
{
    return reescribirRoms(programFolder,
                          [&](const QStringList &lines) { return lineasConSeccionNueva(lines, sistema); });
}

QStringList lineasSinSeccion(const QStringList &lines, const QString &sistema)
{
    QStringList out = reescribirBloqueParametros(lines, [&](const QString &line, const QStringList &f) {
        return igualSinCaso(campo(f, 1), sistema) ? QStringList() : QStringList{line};
    });
    const QList<SeccionRoms> secciones = estructuraRoms(out).secciones;
    for (auto s = secciones.crbegin(); s != secciones.crend(); ++s) {
        if (out.at(s->cabecera) == sistema)
            out.remove(s->cabecera, std::min(s->cierre + 1, out.size()) - s->cabecera);
    }
    return out;
}

Status QuitarSeccion(const QString &programFolder, const QString &sistema)
{
    // Both passes land in one rewrite, so the file never holds a half-removed system.
    return reescribirRoms(programFolder,
                          [&](const QStringList &lines) { return lineasSinSeccion(lines, sistema); });
}

}  // namespace kv
