#include "core/roms/baseroms.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"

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

QString registroParametros(const QString &clave, const QString &sistema, const QString &emulador,
                           const QString &parametros)
{
    return clave + u',' + sistema + u',' + emulador + u',' + parametros;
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
    primeroPorDescripcion_.clear();
    ultimoPorDescripcion_.clear();
}

void BaseRoms::CargarSeccion(const QStringList &lines, const QString &sistema)
{
    vaciar();
    const qsizetype header = lines.indexOf(sistema);
    if (header < 0)
        return;
    for (qsizetype i = header + 1; i < lines.size() && registros_.size() < kMaxRegistros; ++i) {
        const QStringList fields = splitFields(lines.at(i));
        if (fields.at(0) == kCierre)
            break;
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
        if (!primeroPorDescripcion_.contains(r.Descripcion))
            primeroPorDescripcion_.insert(r.Descripcion, slot);
        ultimoPorDescripcion_.insert(r.Descripcion, slot);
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

qsizetype BaseRoms::primeroPorDescripcion(const QString &descripcion) const
{
    return primeroPorDescripcion_.value(descripcion, -1);
}

qsizetype BaseRoms::ultimoPorDescripcion(const QString &descripcion) const
{
    return ultimoPorDescripcion_.value(descripcion, -1);
}

// ---------------------------------------------------------------------------------------
// The file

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
    if (nuevos == anteriores)
        return Status::success();
    return reescribirRoms(programFolder, [&](const QStringList &lines) {
        return lineasConParametros(lines, clave, sistema, emulador, anteriores, nuevos);
    });
}

QStringList lineasConDescripcion(const QStringList &lines, const QString &sistema, const QString &entrada,
                                 const QString &nombre, const QString &nueva, QChar tipo)
{
    if (nueva == entrada)
        return lines;
    const QString conComillas = u'"' + nueva + u'"';
    QStringList out = lines;
    if (!nombre.isEmpty()) {
        const qsizetype header = out.indexOf(sistema);
        if (header < 0)
            return out;
        for (qsizetype i = header + 1; i < out.size() && out.at(i) != kCierre; ++i) {
            const QString &line = out.at(i);
            const qsizetype comma = line.indexOf(u',');
            if (line.isEmpty() || line.at(0) <= u'\'' || comma < 0)
                continue;
            const QString quoted = line.mid(comma + 1);
            if (quoted.size() >= 2 && quoted.mid(1, quoted.size() - 2) == entrada) {
                out[i] = nombre.toUpper() + u',' + conComillas;
                break;
            }
        }
        return out;
    }
    const bool zip = tipo == u'2' || tipo == u'3' || tipo == u'7' || tipo == u'8';
    QString clave = entrada.toUpper();
    if (zip)
        clave.chop(4);
    const QString registro = clave + u',' + conComillas;
    for (qsizetype i = out.size() - 1; i >= 0; --i) {
        if (out.at(i) == sistema)
            out.insert(i + 1, registro);
    }
    return out;
}

Status GrabarDescripcion(const QString &programFolder, const QString &sistema, const QString &entrada,
                         const QString &nombre, const QString &nueva, QChar tipo)
{
    if (nueva == entrada)
        return Status::success();
    return reescribirRoms(programFolder, [&](const QStringList &lines) {
        return lineasConDescripcion(lines, sistema, entrada, nombre, nueva, tipo);
    });
}

QStringList lineasConSeccionNueva(const QStringList &lines, const QString &sistema)
{
    QStringList out;
    out.reserve(lines.size() + 2);
    for (const QString &line : lines) {
        if (line.startsWith(u'[')) {
            out.append(sistema);
            out.append(kCierre);
        }
        out.append(line);
    }
    return out;
}

Status AnadirSeccion(const QString &programFolder, const QString &sistema)
{
    return reescribirRoms(programFolder,
                          [&](const QStringList &lines) { return lineasConSeccionNueva(lines, sistema); });
}

QStringList lineasSinSeccion(const QStringList &lines, const QString &sistema)
{
    const QStringList sinParametros =
        reescribirBloqueParametros(lines, [&](const QString &line, const QStringList &f) {
            return igualSinCaso(campo(f, 1), sistema) ? QStringList() : QStringList{line};
        });
    QStringList out;
    out.reserve(sinParametros.size());
    bool quitando = false;
    for (const QString &line : sinParametros) {
        if (!quitando && line == sistema) {
            quitando = true;
            continue;
        }
        if (quitando) {
            if (line.startsWith(u'\''))
                quitando = false;
            continue;
        }
        out.append(line);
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
