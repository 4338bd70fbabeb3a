/*
 * Backs the wizard's second step. It sorts a system into a form class, opens the form for a system
 * and emulator in one of three modes, and maps the emulator's kind to and from the four check
 * boxes and their rules. It also checks the form and turns a save into new lines of Kaveli.emu.
 * The mode that abrirPaso2 sets is read back by emuladorAGrabar, sinCambios, lineasConEmulador and
 * trasGrabar through AperturaPaso2 or Grabacion. GrabarEmulador is the only function here that
 * reads or writes files: it takes the web addresses from the master database, builds the new
 * lines, and rewrites the catalogue only when that succeeds.
 */
#include "core/catalogue/configurar.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"
#include "core/catalogue/quitar.h"
#include "core/settings/textos.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Named once because it is both an ordinary system and the one system whose emulator may be saved
// without a ROM folder.
const QString kPlayStation = u"Play Station"_s;

// Index of the emulator line "+" + emulador inside the block, or -1.
qsizetype lineaEmulador(const QStringList &lineas, const BloqueSistema &b, const QString &emulador)
{
    if (b.inicio < 0)
        return -1;
    // The search starts after the system line, and a hit at or past the block's end belongs to a
    // later system, so it is rejected.
    const qsizetype i = lineas.indexOf(u'+' + emulador, b.inicio + 1);
    return i >= 0 && i < b.fin ? i : -1;
}

}  // namespace

int claseSistema(const QString &sistema)
{
    static const QSet<QString> ordinarios{u"Atari 2600"_s,
                                          u"Atari 5200"_s,
                                          u"Lynx"_s,
                                          u"Colecovision"_s,
                                          u"Game Gear"_s,
                                          u"Game Boy"_s,
                                          u"Mega Drive/Genesis"_s,
                                          u"NES"_s,
                                          u"Nintendo 64"_s,
                                          u"Super Nintendo"_s,
                                          u"PC-Engine/TG16"_s,
                                          u"Vectrex"_s,
                                          u"Amiga"_s,
                                          u"Atari ST"_s,
                                          u"Amstrad CPC"_s,
                                          u"MSX"_s,
                                          u"Spectrum"_s,
                                          u"Commodore 64"_s,
                                          u"Master System"_s,
                                          u"Virtual Boy"_s,
                                          kPlayStation,
                                          u"Amstrad PCW"_s,
                                          u"Apple II"_s,
                                          u"Macintosh"_s,
                                          u"Sinclair QL"_s,
                                          u"X68000"_s,
                                          u"Atari 7800"_s};
    // The match is exact and case-sensitive: "nes" is not found here and falls through to class 2.
    if (ordinarios.contains(sistema))
        return 0;
    if (sistema == u"Arcade" || sistema == u"Neo-Geo")
        return 1;
    return 2;
}

AperturaPaso2 abrirPaso2(const Catalogo &catalogo, const QString &sistema, const QString &emulador)
{
    const int s = catalogo.buscarSistema(sistema);
    // An unknown system opens as a new system and a known one as a new emulator, until the lookup
    // below finds a slot.
    AperturaPaso2 apertura{s < 0 ? ModoPaso2::SistemaNuevo : ModoPaso2::EmuladorNuevo, {}};
    apertura.emulador.nombre = emulador;
    // Slots count from 1, so any found slot makes this a rewrite that starts from the stored
    // record, name included.
    if (const int slot = catalogo.buscarEmulador(s, emulador); slot > 0)
        apertura = {ModoPaso2::Reescribir, catalogo.emulador(s, slot)};
    return apertura;
}

TipoEmulador tipoDeCasillas(const Casillas &c)
{
    // Check1 wins over Check2, and Check3 counts only with Check2: Check2 plus Check3 gives
    // ZipAbierto, Check2 alone ZipDescomprimido, and no box Archivos.
    const Almacen almacen = c.Check1   ? Almacen::Carpetas
                            : c.Check2 ? (c.Check3 ? Almacen::ZipAbierto : Almacen::ZipDescomprimido)
                                       : Almacen::Archivos;
    return TipoEmulador::de(almacen, c.Check4);
}

Casillas casillasDeTipo(TipoEmulador tipo)
{
    return {tipo.carpeta(), tipo.zip(), tipo.almacen() == Almacen::ZipAbierto, tipo.programaSolo()};
}

EstadoCasillas reglasCasillas(Casillas c)
{
    // Check3 is cleared first, so the ticks returned never hold "reads the zips" without "all
    // zipped", even when the caller passed both.
    if (!c.Check2)
        c.Check3 = false;
    EstadoCasillas estado;
    estado.marcadas = c;
    // Each of Check1 and Check2 is disabled while the other is ticked.
    estado.Check1Activa = !c.Check2;
    estado.Check2Activa = !c.Check1;
    estado.Check3Activa = c.Check2;
    estado.PAR2Activa = !c.Check4;
    return estado;
}

std::optional<std::pair<Texto, Texto>> comprobarPaso2(const QString &sistema, int clase,
                                                      const Emulador &emulador, const Casillas &casillas)
{
    // Only the first failure is reported, in a fixed order: a missing program, then a missing ROM
    // folder, then a class-1 system with none of the first three boxes ticked.
    if (emulador.EXE.isEmpty())
        return std::pair{Texto::Msg_NoEXE0, Texto::Msg_NoEXE1};
    if (sistema != kPlayStation && emulador.ROM.isEmpty())
        return std::pair{Texto::Msg_NoDIR0, Texto::Msg_NoDIR1};
    if (clase == 1 && !casillas.Check1 && !casillas.Check2 && !casillas.Check3)
        return std::pair{Texto::Msg_Casillas0, Texto::Msg_Casillas1};
    return std::nullopt;
}

Emulador emuladorAGrabar(const QString &sistema, ModoPaso2 modo, const Emulador &emulador)
{
    Emulador e = sinControles(emulador);
    // Only a new Play Station system gets the placeholder folder; adding or rewriting an emulator
    // of an existing one keeps the ROM as typed, even when it is empty.
    if (sistema == kPlayStation && modo == ModoPaso2::SistemaNuevo && e.ROM.isEmpty())
        e.ROM = kSep + u"NoDir"_s;
    return e;
}

bool sinCambios(const AperturaPaso2 &apertura, const Emulador &emulador)
{
    // What was read is compared as the save would write it, typed now.
    return apertura.modo == ModoPaso2::Reescribir && sinControles(apertura.emulador) == emulador;
}

DireccionesWeb direccionesWeb(const Catalogo &base, const QString &sistema, const QString &emulador)
{
    // An unknown system or emulator gives index -1, which sistema() and emulador() answer with
    // empty records, so the addresses come out empty.
    const int s = base.buscarSistema(sistema);
    return {base.sistema(s).WEB1, base.emulador(s, base.buscarEmulador(s, emulador)).WEB2};
}

Result<QStringList> lineasConEmulador(const QStringList &lineas, const Grabacion &g,
                                      const DireccionesWeb &web)
{
    Emulador emulador = g.emulador;
    // WEB2 always comes from the master database and replaces whatever the form held.
    emulador.WEB2 = web.WEB2;
    const QStringList entrada = lineasEmulador(emulador);
    QStringList out = lineas;
    const BloqueSistema b = bloqueSistema(lineas, g.sistema);
    switch (g.modo) {
    case ModoPaso2::SistemaNuevo: {
        // The new block holds only this emulator, with WEB1 from the master database and the
        // extension lines that the Grabacion carries.
        const QStringList bloque = lineasSistema({g.sistema, web.WEB1, g.extensiones, {emulador}});
        qsizetype fin = 0;
        // The block goes just before the first line starting with "[", or at the end of the file
        // when there is none.
        while (fin < out.size() && !out.at(fin).startsWith(u'['))
            ++fin;
        for (qsizetype i = 0; i < bloque.size(); ++i)
            out.insert(fin + i, bloque.at(i));
        return out;
    }
    case ModoPaso2::EmuladorNuevo: {
        if (b.inicio < 0)
            break;
        // Before the separator; a block that lost it gets the emulator at its end.
        const qsizetype donde = lineas.at(b.fin - 1).startsWith(u"'-") ? b.fin - 1 : b.fin;
        // Each entry is preceded by its own "'" line, so that line goes in first and the entry
        // follows it, ahead of the separator.
        out.insert(donde, u"'"_s);
        for (qsizetype i = 0; i < entrada.size(); ++i)
            out.insert(donde + 1 + i, entrada.at(i));
        return out;
    }
    case ModoPaso2::Reescribir: {
        const qsizetype inicio = lineaEmulador(lineas, b, emulador.nombre);
        if (inicio < 0)
            break;
        // The old entry runs from its "+" line up to, but not including, the next "'" line or the
        // block's end. Its leading "'" stays, and the new entry takes the same place.
        qsizetype fin = inicio + 1;
        while (fin < b.fin && !lineas.at(fin).startsWith(u'\''))
            ++fin;
        out.remove(inicio, fin - inicio);
        for (qsizetype i = 0; i < entrada.size(); ++i)
            out.insert(inicio + i, entrada.at(i));
        return out;
    }
    }
    // Reached only when the block or the emulator line is missing, so no lines are produced to
    // write.
    return Failure{err::InputPastEnd, u"no place for "_s + g.sistema + u" -> "_s + emulador.nombre};
}

Status GrabarEmulador(const QString &carpetaPrograma, const Grabacion &g)
{
    // The master database only lends the web addresses: without it they are written empty.
    Catalogo base;
    const DireccionesWeb web = base.cargarArchivo(carpetaPrograma, true).ok()
                                   ? direccionesWeb(base, g.sistema, g.emulador.nombre)
                                   : DireccionesWeb{};
    const QString path = resolvePath(carpetaPrograma + kSep + kArchivoCatalogo);
    const Result<QStringList> lineas = readTextLines(path);
    // A failed read or a missing place returns before rewriteTextFile, so the file is left as it
    // was.
    if (!lineas.ok())
        return lineas.failure();
    const Result<QStringList> nuevas = lineasConEmulador(lineas.value(), g, web);
    if (!nuevas.ok())
        return nuevas.failure();
    return rewriteTextFile(path, nuevas.value());
}

TrasGrabar trasGrabar(const AperturaPaso2 &apertura, const Emulador &emulador, bool rutasDistintas,
                      bool otroEmulador)
{
    const Emulador &antes = apertura.emulador;
    // Between folders and zip archives of kinds that start a game, the list changes its entries.
    const auto carpetas = [](TipoEmulador t) { return !t.programaSolo() && t.carpeta(); };
    const auto zips = [](TipoEmulador t) { return !t.programaSolo() && t.zip(); };
    const bool carpetaYZip =
        (carpetas(antes.tipo) && zips(emulador.tipo)) || (zips(antes.tipo) && carpetas(emulador.tipo));
    // A window that showed another emulator still lists that one's games: list them anew.
    if (emulador.ROM != antes.ROM || carpetaYZip || otroEmulador)
        return TrasGrabar::Listar;
    // The checks go from the widest effect down: a new ROM folder, a folder/zip switch or another
    // emulator already relists, so screenshots and parameters matter only when none of those
    // changed.
    const bool capturas = emulador.IMG != antes.IMG;
    if (capturas)
        return rutasDistintas ? TrasGrabar::ReseleccionarYListar : TrasGrabar::Reseleccionar;
    const bool parametros = emulador.PAR1 != antes.PAR1 || emulador.PAR2 != antes.PAR2;
    // Changed parameters alone relist only when the last two emulators use different ROM folders;
    // otherwise nothing is redone.
    if (parametros && rutasDistintas)
        return TrasGrabar::Listar;
    return TrasGrabar::Nada;
}

}  // namespace kv
