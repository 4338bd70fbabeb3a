#include "core/catalogue/archivoroms.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

bool esCierreRoms(const QString &line)
{
    return line.contains(u'\'') && splitFields(line).at(0) == kCierreRoms;
}

EstructuraRoms estructuraRoms(const QStringList &lines)
{
    EstructuraRoms e;
    qsizetype i = 0;
    while (i < lines.size() && !lines.at(i).startsWith(kCabeceraParametros))
        ++i;
    if (i < lines.size()) {
        for (++i; i < lines.size() && !esCierreRoms(lines.at(i)); ++i) {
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
        while (seccion.cierre < lines.size() && !esCierreRoms(lines.at(seccion.cierre)))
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
            if (fields.at(0) == kCierreRoms) {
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

bool nombreSistemaValido(const QString &nombre)
{
    const QString n = nombre.trimmed();
    return !n.isEmpty() && !n.startsWith(kCierreRoms) && !n.startsWith(u'[') &&
           !n.startsWith(u"Parametros", Qt::CaseInsensitive) && nombreEmuladorValido(n);
}

bool nombreEmuladorValido(const QString &nombre)
{
    return !nombre.contains(u'"') && !nombre.contains(u',');
}

Result<QStringList> leerArchivoRoms(const QString &carpetaPrograma)
{
    return readTextLines(resolvePath(carpetaPrograma + kSep + kArchivoRoms));
}

Status escribirArchivoRoms(const QString &carpetaPrograma, const QStringList &lines)
{
    return rewriteTextFile(resolvePath(carpetaPrograma + kSep + kArchivoRoms), lines);
}

Status ReescribeArchivoRoms(const QString &carpetaPrograma,
                            const std::function<QStringList(const QStringList &)> &cambio)
{
    const Result<QStringList> lines = leerArchivoRoms(carpetaPrograma);
    if (!lines.ok())
        return lines.failure();
    return escribirArchivoRoms(carpetaPrograma, cambio(lines.value()));
}

QStringList lineasConSeccionNueva(const QStringList &lines, const QString &sistema)
{
    const qsizetype fin = estructuraRoms(lines).marcadorFin;
    if (fin < 0)
        return lines;
    QStringList out = lines;
    out.insert(fin, kCierreRoms);
    out.insert(fin, sistema);
    return out;
}

Status AnadirSeccion(const QString &carpetaPrograma, const QString &sistema)
{
    return ReescribeArchivoRoms(
        carpetaPrograma, [&](const QStringList &lines) { return lineasConSeccionNueva(lines, sistema); });
}

QStringList lineasSinSeccion(const QStringList &lines, const QString &sistema)
{
    QStringList out = reescribirBloqueParametros(lines, [&](const QString &line, const QStringList &f) {
        return f.value(1).toUpper() == sistema.toUpper() ? QStringList() : QStringList{line};
    });
    const QList<SeccionRoms> secciones = estructuraRoms(out).secciones;
    for (auto s = secciones.crbegin(); s != secciones.crend(); ++s) {
        if (out.at(s->cabecera) == sistema)
            out.remove(s->cabecera, std::min(s->cierre + 1, out.size()) - s->cabecera);
    }
    return out;
}

Status QuitarSeccion(const QString &carpetaPrograma, const QString &sistema)
{
    // Both passes land in one rewrite, so the file never holds a half-removed system.
    return ReescribeArchivoRoms(carpetaPrograma,
                                [&](const QStringList &lines) { return lineasSinSeccion(lines, sistema); });
}

}  // namespace kv
