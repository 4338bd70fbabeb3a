/*
 * Removes a system's block or one emulator's entry from Kaveli.emu, and gives the saved positions
 * to use after such a removal. bloqueSistema finds the lines a system occupies, and the pure list
 * functions build on it. QuitaSistema and QuitaEmulador read the file, apply one of these
 * functions and rewrite the file.
 */
#include "core/catalogue/quitar.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"

#include <functional>

namespace kv {

namespace {

Status reescribirCatalogo(const QString &carpetaPrograma,
                          const std::function<QStringList(const QStringList &)> &cambio)
{
    const QString path = resolvePath(carpetaPrograma + kSep + kArchivoCatalogo);
    const Result<QStringList> lineas = readTextLines(path);
    if (!lineas.ok())
        return lineas.failure();
    // A read failure returns before anything is written; the change sees the whole file, and its
    // result replaces it.
    return rewriteTextFile(path, cambio(lineas.value()));
}

}  // namespace

BloqueSistema bloqueSistema(const QStringList &lineas, const QString &sistema)
{
    // The system line must equal "-" plus the name exactly, and the first such line is taken.
    const qsizetype inicio = lineas.indexOf(u'-' + sistema);
    if (inicio < 0)
        return {};
    // The block ends after its separator, or before the next "-" or "[" line, or at the file's
    // end. For "-NES", "WEB1=…", "*.NES", "'----…" the result is {0, 4}, with the end exclusive.
    for (qsizetype i = inicio + 1; i < lineas.size(); ++i) {
        const QString &l = lineas.at(i);
        if (l.startsWith(u"'-"))
            return {inicio, i + 1};
        if (l.startsWith(u'-') || l.startsWith(u'['))
            return {inicio, i};
    }
    return {inicio, lineas.size()};
}

QStringList lineasSinSistema(const QStringList &lineas, const QString &sistema)
{
    const BloqueSistema b = bloqueSistema(lineas, sistema);
    QStringList out = lineas;
    if (b.inicio >= 0)
        out.remove(b.inicio, b.fin - b.inicio);
    return out;
}

QStringList lineasSinEmulador(const QStringList &lineas, const QString &sistema, const QString &emulador)
{
    const BloqueSistema b = bloqueSistema(lineas, sistema);
    if (b.inicio < 0)
        return lineas;
    const qsizetype linea = lineas.indexOf(u'+' + emulador, b.inicio + 1);
    // A line found past the block belongs to another system, so the list is returned unchanged.
    if (linea < 0 || linea >= b.fin)
        return lineas;
    // Its own "'" goes with it; the next emulator's "'" (or the separator) stays, which leaves
    // the block as the layout wants it also when no emulator is left.
    const qsizetype inicio = lineas.at(linea - 1).startsWith(u'\'') ? linea - 1 : linea;
    qsizetype fin = linea + 1;
    while (fin < b.fin && !lineas.at(fin).startsWith(u'\''))
        ++fin;
    QStringList out = lineas;
    out.remove(inicio, fin - inicio);
    return out;
}

PosicionesSeleccion posicionesSinSistema(const Catalogo &catalogo, int s)
{
    PosicionesSeleccion p = posicionesSeleccion(catalogo, catalogo.sistema(s).nombre, QString());
    // A system last in sorted order, and not the only one, steps back one place: with 5 systems,
    // position 4 becomes 3.
    if (p.sistema == catalogo.NumSistemas() - 1 && p.sistema > 0)
        --p.sistema;
    return p;
}

PosicionesSeleccion posicionesSinEmulador(const Catalogo &catalogo, int s)
{
    PosicionesSeleccion p = posicionesSeleccion(catalogo, catalogo.sistema(s).nombre, QString());
    // Two emulators now means one will remain, so the emulator position goes to 0.
    if (catalogo.numEmuladores(s) - 1 == 1)
        p.emulador = 0;
    return p;
}

Status QuitaSistema(const QString &carpetaPrograma, const QString &sistema)
{
    return reescribirCatalogo(carpetaPrograma,
                              [&](const QStringList &lineas) { return lineasSinSistema(lineas, sistema); });
}

Status QuitaEmulador(const QString &carpetaPrograma, const QString &sistema, const QString &emulador)
{
    return reescribirCatalogo(carpetaPrograma, [&](const QStringList &lineas) {
        return lineasSinEmulador(lineas, sistema, emulador);
    });
}

}  // namespace kv
