/*
 * Applies user edits from the configuration wizard to the master database, and where needed to
 * Kaveli.rom and the user's Kaveli.emu, as line edits. Each pure function finds a system's block
 * through bloqueSistema, looks for key lines with buscarLinea (bounded by limit prefixes so a
 * search never runs into a neighbouring part of the block), and splices with reemplazadas. The
 * public operations first check the typed name against the loaded Catalogo. When nothing should
 * change or the name is refused, they return an Operacion and write nothing. Otherwise they give
 * reescribir one change function per file, and it applies them together or not at all.
 */
#include "core/catalogue/basesistemas.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"
#include "core/catalogue/archivoroms.h"
#include "core/catalogue/quitar.h"

#include <functional>
#include <initializer_list>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Every layout line that a pure function needs and cannot find is reported through this one
// failure number.
Failure falta(const QString &que)
{
    return {err::InputPastEnd, que};
}

// The first line of [desde, hasta) that `buscada` accepts, unless a line that begins with one of
// `limites` comes first; -1 when there is none.
qsizetype buscarLinea(const QStringList &lineas, qsizetype desde, qsizetype hasta,
                      const std::function<bool(const QString &)> &buscada,
                      std::initializer_list<QStringView> limites)
{
    // The accepting test runs before the limit test, so a line that both matches and begins with a
    // limit is returned rather than stopping the search.
    for (qsizetype i = desde; i < hasta; ++i) {
        const QString &l = lineas.at(i);
        if (buscada(l))
            return i;
        for (QStringView limite : limites) {
            if (l.startsWith(limite))
                return -1;
        }
    }
    return -1;
}

std::function<bool(const QString &)> deClave(Clave clave)
{
    // claveLinea matches by key spelling at the start of the line, so any "WEB1=..." line is
    // accepted for Clave::WEB1.
    return [clave](const QString &l) { return claveLinea(l) == clave; };
}

Result<BloqueSistema> bloque(const QStringList &lineas, const QString &sistema)
{
    const BloqueSistema b = bloqueSistema(lineas, sistema);
    // A negative inicio is how bloqueSistema reports a system it did not find.
    if (b.inicio < 0)
        return falta(u"no system "_s + sistema);
    return b;
}

// The system's WEB1 line: among the lines before its extensions and emulators, so that a block
// laid out by hand never loses those lines to a rewrite.
Result<qsizetype> lineaWEB1(const QStringList &lineas, const BloqueSistema &b, const QString &sistema)
{
    // Example: in the block "-NES", "*.ZIP", "WEB1=" the search stops at "*.ZIP" and fails,
    // instead of a rewrite of [inicio + 1, WEB1] swallowing the extension.
    const qsizetype w = buscarLinea(lineas, b.inicio + 1, b.fin, deClave(Clave::WEB1), {u"'", u"+", u"*."});
    if (w < 0)
        return falta(u"no WEB1 line for system "_s + sistema);
    return w;
}

// An emulator's line and its WEB2 line, which must come before the next emulator's lines.
struct LineasEmulador {
    // The emulator's "+" line; the range [linea, web2] is what removal and WEB2 rewrites replace.
    qsizetype linea = -1;
    qsizetype web2 = -1;
};

Result<LineasEmulador> lineasEmulador(const QStringList &lineas, const QString &sistema,
                                      const QString &emulador)
{
    const Result<BloqueSistema> b = bloque(lineas, sistema);
    if (!b.ok())
        return b.failure();
    // The exact line "+" + name is searched from the header on; a match at or beyond fin lies in a
    // later system's block and is refused.
    const qsizetype linea = lineas.indexOf(u'+' + emulador, b.value().inicio + 1);
    if (linea < 0 || linea >= b.value().fin)
        return falta(u"no emulator "_s + emulador + u" for system "_s + sistema);
    // The WEB2 search stops at a "'" line or the next emulator's line, so it never takes another
    // emulator's WEB2.
    const qsizetype web2 = buscarLinea(lineas, linea + 1, b.value().fin, deClave(Clave::WEB2), {u"'", u"+"});
    if (web2 < 0)
        return falta(u"no WEB2 line for emulator "_s + emulador);
    return LineasEmulador{linea, web2};
}

// Lines [desde, hasta) replaced by `nuevas`.
QStringList reemplazadas(const QStringList &lineas, qsizetype desde, qsizetype hasta,
                         const QStringList &nuevas)
{
    // Requires 0 <= desde <= hasta <= size; desde == hasta inserts. Example: [a, b, c] with (1, 2,
    // {x, y}) gives [a, x, y, c].
    QStringList out = lineas.first(desde);
    out += nuevas;
    out += lineas.sliced(hasta);
    return out;
}

// One file of the program folder and how its lines change.
struct Paso {
    QString archivo;
    // Receives the file's current lines and returns the new ones, or a failure that stops the
    // whole operation before anything is written.
    std::function<Result<QStringList>(const QStringList &)> cambio;
};

struct Cambio {
    QString archivo;
    QString path;
    // The lines as read, kept so the file can be put back if a later write fails.
    QStringList antes;
    QStringList despues;
};

// Reads every file and computes its new lines before writing any, then rewrites, in order, the
// files whose lines change. When one fails, those already written get their old lines back.
Result<ResultadoBase> reescribir(const QString &carpeta, const std::vector<Paso> &pasos)
{
    // First pass: a read failure or a change failure returns here, before any file has been
    // written.
    std::vector<Cambio> cambios;
    for (const Paso &p : pasos) {
        const QString path = resolvePath(carpeta + kSep + p.archivo);
        const Result<QStringList> antes = readTextLines(path);
        if (!antes.ok())
            return antes.failure();
        Result<QStringList> despues = p.cambio(antes.value());
        if (!despues.ok())
            return Failure{despues.failure().number, p.archivo + u": "_s + despues.failure().detail};
        cambios.push_back({p.archivo, path, antes.value(), std::move(despues).value()});
    }

    ResultadoBase r;
    // Pointers into cambios stay valid because cambios is not resized after the first pass.
    std::vector<const Cambio *> escritos;
    for (const Cambio &c : cambios) {
        // An unchanged file is not written; when no file changes, the result keeps its default
        // SinCambios.
        if (c.despues == c.antes)
            continue;
        const Status s = rewriteTextFile(c.path, c.despues);
        if (!s.ok()) {
            Failure f = s.failure();
            // Every file already written gets its old lines back. A failure to restore one is
            // added to the detail, and the rest are still restored.
            for (const Cambio *e : escritos) {
                if (!rewriteTextFile(e->path, e->antes).ok())
                    f.detail += u"; "_s + e->archivo + u" could not be put back"_s;
            }
            return f;
        }
        escritos.push_back(&c);
        r.operacion = Operacion::Hecha;
        // Tells the caller that the user's catalogue must be reloaded.
        r.catalogoReescrito = r.catalogoReescrito || c.archivo == kArchivoCatalogo;
    }
    return r;
}

// The same change in the master database and, when the user configured what it touches, in
// the catalogue.
Result<ResultadoBase> reescribirAmbos(const QString &carpeta,
                                      const std::function<Result<QStringList>(const QStringList &)> &cambio,
                                      bool enCatalogo)
{
    // The master database comes first, so if the catalogue write fails, the master database is
    // restored.
    std::vector<Paso> pasos{{kArchivoBaseSistemas, cambio}};
    if (enCatalogo)
        pasos.push_back({kArchivoCatalogo, cambio});
    return reescribir(carpeta, pasos);
}

ResultadoBase con(Operacion operacion)
{
    // Used for outcomes that write nothing: no file was rewritten and no name is attached.
    return {operacion, false};
}

Result<ResultadoBase> conNombre(Result<ResultadoBase> resultado, const QString &nombre)
{
    // The stored name is attached only on success.
    if (resultado.ok())
        resultado.value().nombre = nombre;
    return resultado;
}

}  // namespace

QStringList lineasConSistemaNuevo(const QStringList &lineas, const QString &nombre)
{
    qsizetype fin = 0;
    // fin is the first line that begins with "[", or the line count when none does. The five lines
    // are inserted there, so they end up just before the end line.
    while (fin < lineas.size() && !lineas.at(fin).startsWith(u'['))
        ++fin;
    return reemplazadas(lineas, fin, fin,
                        {u'-' + nombre, lineaClave(Clave::WEB1, {}), u"*.ZIP"_s, u"'"_s, kSeparadorBloque});
}

Result<QStringList> lineasConEmuladorNuevo(const QStringList &lineas, const QString &sistema,
                                           const QString &nombre)
{
    const Result<BloqueSistema> b = bloque(lineas, sistema);
    if (!b.ok())
        return b.failure();
    // fin is one past the block's last line, which must be its separator, beginning with "'-".
    const qsizetype separador = b.value().fin - 1;
    if (!lineas.at(separador).startsWith(u"'-"))
        return falta(u"no separator after system "_s + sistema);
    return reemplazadas(lineas, separador, separador, {u'+' + nombre, lineaClave(Clave::WEB2, {})});
}

Result<QStringList> lineasSinEmuladorBase(const QStringList &lineas, const QString &sistema,
                                          const QString &emulador)
{
    const Result<LineasEmulador> e = lineasEmulador(lineas, sistema, emulador);
    if (!e.ok())
        return e.failure();
    // Removes the emulator line through its WEB2 line inclusive.
    return reemplazadas(lineas, e.value().linea, e.value().web2 + 1, {});
}

QStringList lineasExtensiones(const QString &texto)
{
    QStringList out;
    for (const QString &parte : texto.split(u',')) {
        const QString p = parte.trimmed();
        // Example: "zip, nes,,gb" gives "*.ZIP", "*.NES". The empty part stops the loop, so "gb"
        // is lost. An empty text gives no lines.
        if (p.isEmpty() || out.size() == Catalogo::kExtensiones)
            break;
        out.append(u"*."_s + p.toUpper());
    }
    return out;
}

Result<QStringList> lineasConExtensiones(const QStringList &lineas, const QString &sistema,
                                         const QStringList &extensiones)
{
    const Result<BloqueSistema> b = bloque(lineas, sistema);
    if (!b.ok())
        return b.failure();
    const Result<qsizetype> w = lineaWEB1(lineas, b.value(), sistema);
    if (!w.ok())
        return w.failure();
    // Stopping at an emulator line keeps its lines when the "'" before it is missing.
    const qsizetype fin = buscarLinea(lineas, w.value() + 1, b.value().fin,
                                      [](const QString &l) { return l.startsWith(u'\''); }, {u"+"});
    if (fin < 0)
        return falta(u"no line \"'\" after the extensions of system "_s + sistema);
    // The "'" line itself stays; an empty list leaves WEB1 directly followed by it.
    return reemplazadas(lineas, w.value() + 1, fin, extensiones);
}

Result<QStringList> lineasConWEB1(const QStringList &lineas, const QString &sistema, const QString &direccion)
{
    const Result<BloqueSistema> b = bloque(lineas, sistema);
    if (!b.ok())
        return b.failure();
    const Result<qsizetype> w = lineaWEB1(lineas, b.value(), sistema);
    if (!w.ok())
        return w.failure();
    // Everything from after the header through the WEB1 line collapses to the one new WEB1 line.
    return reemplazadas(lineas, b.value().inicio + 1, w.value() + 1, {lineaClave(Clave::WEB1, direccion)});
}

Result<QStringList> lineasConWEB2(const QStringList &lineas, const QString &sistema, const QString &emulador,
                                  const QString &direccion)
{
    const Result<LineasEmulador> e = lineasEmulador(lineas, sistema, emulador);
    if (!e.ok())
        return e.failure();
    // Lines from after the emulator line through its WEB2 line become the single new WEB2 line.
    return reemplazadas(lineas, e.value().linea + 1, e.value().web2 + 1,
                        {lineaClave(Clave::WEB2, direccion)});
}

Result<ResultadoBase> NuevoSistema(const QString &carpeta, const Catalogo &base, const QString &nombre)
{
    const QString n = withoutControls(nombre).trimmed();
    if (n.isEmpty())
        return con(Operacion::SinCambios);
    if (!nombreSistemaValido(n))
        return con(Operacion::NombreNoValido);
    for (const Sistema &s : base.sistemas()) {
        // Duplicates are refused case-insensitively, while lookups elsewhere compare exactly.
        if (s.nombre.toUpper() == n.toUpper())
            return con(Operacion::Rechazada);
    }
    // The loader refuses more than kSistemas systems, so the check is made here, before a file
    // that could not be loaded back is written.
    if (base.NumSistemas() >= Catalogo::kSistemas)
        return Failure{err::SubscriptRange, u"the master database holds as many systems as it can"_s};
    // The lambdas capture n by reference; reescribir runs them before returning, so n is still
    // alive when they run.
    return conNombre(
        reescribir(carpeta,
                   {{kArchivoBaseSistemas, [&](const QStringList &l) { return lineasConSistemaNuevo(l, n); }},
                    {kArchivoRoms, [&](const QStringList &l) { return lineasConSeccionNueva(l, n); }}}),
        n);
}

Result<ResultadoBase> QuitaSistema(const QString &carpeta, const Catalogo &catalogo, const QString &nombre)
{
    if (nombre.isEmpty())
        return con(Operacion::SinCambios);
    // A system the user has configured is refused, so Kaveli.emu never names a system that is
    // missing from the master database.
    if (sistemaConfigurado(catalogo, nombre))
        return con(Operacion::Rechazada);
    // The name is used untrimmed. Kaveli.rom is changed first, so it is restored if the master
    // database write fails.
    return reescribir(
        carpeta, {{kArchivoRoms, [&](const QStringList &l) { return lineasSinSeccion(l, nombre); }},
                  {kArchivoBaseSistemas, [&](const QStringList &l) { return lineasSinSistema(l, nombre); }}});
}

Result<ResultadoBase> NuevoEmulador(const QString &carpeta, const Catalogo &base, const QString &sistema,
                                    const QString &nombre)
{
    const QString n = withoutControls(nombre).trimmed();
    if (sistema.isEmpty() || n.isEmpty())
        return con(Operacion::SinCambios);
    if (!nombreEmuladorValido(n))
        return con(Operacion::NombreNoValido);
    // An unknown system gives the empty Sistema of Catalogo::sistema. The checks then pass, and
    // lineasConEmuladorNuevo fails with "no system".
    const QList<Emulador> &emuladores = base.sistema(base.buscarSistema(sistema)).emuladores;
    for (const Emulador &e : emuladores) {
        if (e.nombre.toUpper() == n.toUpper())
            return con(Operacion::Rechazada);
    }
    // Slots are 1-based, so Catalogo::cargar accepts at most kSlots - 1 emulators; the same limit
    // applies here.
    if (emuladores.size() >= Catalogo::kSlots - 1)
        return Failure{err::SubscriptRange, sistema + u" has as many emulators as it can"_s};
    return conNombre(
        reescribir(carpeta, {{kArchivoBaseSistemas,
                              [&](const QStringList &l) { return lineasConEmuladorNuevo(l, sistema, n); }}}),
        n);
}

Result<ResultadoBase> QuitaEmulador(const QString &carpeta, const Catalogo &catalogo, const QString &sistema,
                                    const QString &emulador)
{
    if (sistema.isEmpty() || emulador.isEmpty())
        return con(Operacion::SinCambios);
    if (emuladorConfigurado(catalogo, sistema, emulador))
        return con(Operacion::Rechazada);
    return reescribir(carpeta, {{kArchivoBaseSistemas, [&](const QStringList &l) {
                                     return lineasSinEmuladorBase(l, sistema, emulador);
                                 }}});
}

Result<ResultadoBase> CambiaExtensiones(const QString &carpeta, const Catalogo &base,
                                        const Catalogo &catalogo, const QString &sistema,
                                        const QString &texto)
{
    const int s = base.buscarSistema(sistema);
    // The raw text is compared with the prefilled one, so an untouched box changes nothing. An
    // unknown system goes on and fails inside lineasConExtensiones.
    if (sistema.isEmpty() || (s >= 0 && texto == textoExtensiones(base, s)))
        return con(Operacion::SinCambios);
    const QStringList extensiones = lineasExtensiones(withoutControls(texto));
    const auto cambio = [&](const QStringList &l) { return lineasConExtensiones(l, sistema, extensiones); };
    return reescribirAmbos(carpeta, cambio, sistemaConfigurado(catalogo, sistema));
}

Result<ResultadoBase> CambiaWEB1(const QString &carpeta, const Catalogo &base, const Catalogo &catalogo,
                                 const QString &sistema, const QString &direccion)
{
    const QString d = withoutControls(direccion).trimmed();
    const int s = base.buscarSistema(sistema);
    // The address is compared after cleaning, so typing only blanks around the stored address
    // changes nothing.
    if (sistema.isEmpty() || (s >= 0 && d == base.sistema(s).WEB1))
        return con(Operacion::SinCambios);
    const auto cambio = [&](const QStringList &l) { return lineasConWEB1(l, sistema, d); };
    return reescribirAmbos(carpeta, cambio, sistemaConfigurado(catalogo, sistema));
}

Result<ResultadoBase> CambiaWEB2(const QString &carpeta, const Catalogo &base, const Catalogo &catalogo,
                                 const QString &sistema, const QString &emulador, const QString &direccion)
{
    const QString d = withoutControls(direccion).trimmed();
    const int s = base.buscarSistema(sistema);
    const int slot = base.buscarEmulador(s, emulador);
    // buscarEmulador gives a slot of 1 or more only when found, and -1 for an unknown system or
    // emulator.
    if (sistema.isEmpty() || emulador.isEmpty() || (slot > 0 && d == base.emulador(s, slot).WEB2))
        return con(Operacion::SinCambios);
    const auto cambio = [&](const QStringList &l) { return lineasConWEB2(l, sistema, emulador, d); };
    return reescribirAmbos(carpeta, cambio, emuladorConfigurado(catalogo, sistema, emulador));
}

QString textoExtensiones(const Catalogo &base, int s)
{
    QStringList partes;
    for (const QString &p : base.patrones(s))
        partes.append(p.mid(p.lastIndexOf(u'.') + 1));
    return partes.join(u',');
}

bool sistemaConfigurado(const Catalogo &catalogo, const QString &sistema)
{
    return catalogo.buscarSistema(sistema) >= 0;
}

bool emuladorConfigurado(const Catalogo &catalogo, const QString &sistema, const QString &emulador)
{
    // An unknown system gives index -1, whose empty emulator list makes buscarEmulador return -1,
    // so this is false.
    return catalogo.buscarEmulador(catalogo.buscarSistema(sistema), emulador) > 0;
}

}  // namespace kv
