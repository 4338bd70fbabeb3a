/*
 * Exercises kv::Seleccion, which turns each event (start-up, a system or emulator chosen, the
 * database mode entered or left, a wizard save, a removal, a refresh) into a Plan. The Plan says
 * which drop-downs to refill, which rows to select and how the game list must be filled. Every
 * test builds the same three-system catalogue through catalogo(), primes a Seleccion with arranque
 * from saved positions, and compares the returned Plans against ones built by plan() and lista().
 * The Seleccion remembers what it last listed, so the order of calls matters: the same call can
 * answer Nuevo and then Mismo.
 */
#include "core/seleccion/seleccion.h"
#include "core/settings/configuracion.h"
#include "core/settings/textos.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::Seleccion;
using Plan = Seleccion::Plan;
using Relleno = Seleccion::Relleno;
using Combos = Plan::Combos;

namespace {

// Arcade (MAME, folder kind), NES (FCEUX and Nestopia sharing /roms/nes/, Mednafen with its
// zips) and Lynx (Handy, its only emulator), in file order; the drop-downs sort them: Arcade 0,
// Lynx 1, NES 2; FCEUX 0, Mednafen 1, Nestopia 2.
kv::Catalogo catalogo()
{
    // Builds the nine lines of one emulator entry in the form cargar reads: a comment line, the
    // '+' name line, then the WEB2, EXE, XDI, ROM, IMG, PAR1 and PAR2 keys. Only the name, the
    // kind digit after XDI and the ROM folder vary.
    const auto emulador = [](const QString &nombre, const QString &tipo, const QString &rom) {
        return QStringList{u"'"_s,           u'+' + nombre,   u"WEB2="_s, u"EXE=/usr/games/x"_s,
                           u"XDI="_s + tipo, u"ROM="_s + rom, u"IMG="_s,  u"PAR1="_s,
                           u"PAR2="_s};
    };
    // The line that closes each system: a quote followed by seventy dashes.
    const QString sep = u'\'' + QString(70, u'-');
    kv::Catalogo c;
    // The load must succeed, or every later expectation would run against a partial catalogue. The
    // last separator is followed by the [Fin] line.
    EXPECT_TRUE(c.cargar(QStringList{u"-NES"_s, u"WEB1="_s, u"*.NES"_s} +
                         emulador(u"Nestopia"_s, u"0"_s, u"/roms/nes/"_s) +
                         emulador(u"FCEUX"_s, u"0"_s, u"/roms/nes/"_s) +
                         emulador(u"Mednafen"_s, u"3"_s, u"/roms/zips/"_s) +
                         QStringList{sep, u"-Arcade"_s, u"WEB1="_s, u"*.ZIP"_s} +
                         emulador(u"MAME"_s, u"1"_s, u"/roms/arcade/"_s) +
                         QStringList{sep, u"-Lynx"_s, u"WEB1="_s, u"*.LNX"_s} +
                         emulador(u"Handy"_s, u"0"_s, u"/roms/lynx/"_s) + QStringList{sep, u"[Fin]"_s})
                    .ok());
    return c;
}

// Saved positions are doubles, as the configuration holds them. Passing
// kv::kSinEmuladorSeleccionado as emulador means that no emulator was selected.
kv::Configuracion en(double sistema, double emulador)
{
    kv::Configuracion c;
    c.UltimoSistema = sistema;
    c.UltimoEmulador = emulador;
    return c;
}

// Builds an expected Plan. A sistema or emulador of -1 means no row is selected, as the rows below
// use it.
Plan plan(Combos combos, int sistema, int emulador, Relleno lista)
{
    Plan p;
    p.combos = combos;
    p.sistema = sistema;
    p.emulador = emulador;
    p.lista = lista;
    return p;
}

// A Plan that touches neither drop-down and only says how the game list is filled.
Plan lista(Relleno r)
{
    return plan(Combos::Ninguno, -1, -1, r);
}

constexpr int kNes = 0;  // the systems' indexes in the file
constexpr int kArcade = 1;
constexpr int kLynx = 2;
// Emulator slots count from 1 in file order, so Nestopia, listed first under NES, is slot 1. The
// sorted drop-down rows in the Plans count from 0 instead.
constexpr int kNestopia = 1;  // NES's slots
constexpr int kFceux = 2;
constexpr int kMednafen = 3;

}  // namespace

// Each row starts a fresh Seleccion from saved drop-down rows and expects every drop-down
// refilled. A system row out of range falls back to row 0 with no emulator. An emulator row past
// the system's emulators keeps the system but selects none. Only a valid pair, such as NES 2 with
// FCEUX 0, forces the list.
TEST(Seleccion, TheStartShowsTheSavedPositionsAndListsTheirEmulatorsGames)
{
    const kv::Catalogo c = catalogo();
    struct Row {
        const char *name;
        double sistema, emulador;
        Plan plan;
    };
    const Row rows[] = {
        {"NES and FCEUX", 2, 0, plan(Combos::Todos, 2, 0, Relleno::Forzado)},
        {"NES, no emulator", 2, kv::kSinEmuladorSeleccionado, plan(Combos::Todos, 2, -1, Relleno::Ninguno)},
        {"a system the drop-down lacks", 7, 0, plan(Combos::Todos, 0, -1, Relleno::Ninguno)},
        {"an emulator the system lacks", 1, 3, plan(Combos::Todos, 1, -1, Relleno::Ninguno)},
    };
    for (const Row &r : rows) {
        Seleccion s;
        EXPECT_EQ(s.arranque(c, en(r.sistema, r.emulador)), r.plan) << r.name;
    }
    // With no systems at all, nothing can be selected, whatever the saved positions.
    Seleccion s;
    EXPECT_EQ(s.arranque(kv::Catalogo(), en(0, 0)), plan(Combos::Todos, -1, -1, Relleno::Ninguno))
        << "an empty catalogue";
}

// Start-up lists NES with FCEUX. Nestopia shares FCEUX's kind and folder, so that list is kept.
// Mednafen, kind 3 on /roms/zips/, needs a new list, and choosing it a second time finds its own
// key and keeps it.
TEST(Seleccion, AnEmulatorOfTheSameSystemKindAndRomFolderKeepsTheList)
{
    const kv::Catalogo c = catalogo();
    Seleccion s;
    (void)s.arranque(c, en(2, 0));  // NES, FCEUX
    // Nestopia lists the same folder the same way; Mednafen another.
    EXPECT_EQ(s.emuladorElegido(c, kNes, kNestopia), lista(Relleno::Mismo));
    EXPECT_EQ(s.emuladorElegido(c, kNes, kMednafen), lista(Relleno::Nuevo));
    EXPECT_EQ(s.emuladorElegido(c, kNes, kMednafen), lista(Relleno::Mismo));
    // A system shown without an emulator forgets the folder: its emulator lists again.
    EXPECT_EQ(s.sistemaElegido(c, kNes), plan(Combos::Emuladores, -1, -1, Relleno::SinEmulador));
    EXPECT_EQ(s.emuladorElegido(c, kNes, kMednafen), lista(Relleno::Nuevo));
    // A system of one emulator chooses it, as the user would.
    EXPECT_EQ(s.sistemaElegido(c, kLynx), plan(Combos::Emuladores, -1, 0, Relleno::Nuevo));
    // The second choice of Lynx finds the same key as the first, so the list stays.
    EXPECT_EQ(s.sistemaElegido(c, kLynx), plan(Combos::Emuladores, -1, 0, Relleno::Mismo));

    // The same folder under another system, or listed another way, is another list; the key
    // ignores letter case.
    kv::Emulador nes = c.emulador(kNes, kFceux);
    kv::Emulador zips = nes;
    zips.tipo = kv::TipoEmulador(u'3');
    kv::Emulador otherCase = nes;
    otherCase.ROM = u"/ROMS/NES/"_s;
    // Only the uppercased keys are compared. The test fixes no case for the key itself, just that
    // folders differing in case give one key after folding.
    EXPECT_EQ(Seleccion::claveLista(u"NES"_s, nes).toUpper(),
              Seleccion::claveLista(u"NES"_s, otherCase).toUpper());
    EXPECT_NE(Seleccion::claveLista(u"NES"_s, nes), Seleccion::claveLista(u"Lynx"_s, nes));
    EXPECT_NE(Seleccion::claveLista(u"NES"_s, nes), Seleccion::claveLista(u"NES"_s, zips));
}

// Entering the database mode refills both drop-downs with the first sorted system (Arcade, row 0)
// and no emulator, or nothing at all for an empty catalogue. While in that mode, choices and
// refreshes leave the list alone. Leaving restores the Guardada's NES and Mednafen (rows 2 and 1)
// rather than the positions passed in, and forces the list.
TEST(Seleccion, TheDatabaseModeBrowsesAndLeavingGivesBackWhatWasShown)
{
    const kv::Catalogo c = catalogo();
    Seleccion s;
    (void)s.arranque(c, en(2, 0));
    const Seleccion::Guardada guardada{u"NES"_s, u"Mednafen"_s, u"nave.zip"_s};
    EXPECT_EQ(s.entrarBaseDatos(c, guardada), plan(Combos::Todos, 0, -1, Relleno::Ninguno));
    EXPECT_EQ(s.entrarBaseDatos(kv::Catalogo(), guardada), plan(Combos::Todos, -1, -1, Relleno::Ninguno));
    EXPECT_TRUE(s.modoBaseDatos());
    // Nothing lists over the master database.
    EXPECT_EQ(s.emuladorElegido(c, kNes, kMednafen), lista(Relleno::Ninguno));
    // The emulator drop-down is still filled and Lynx's only emulator picked; only the listing is
    // withheld.
    EXPECT_EQ(s.sistemaElegido(c, kLynx), plan(Combos::Emuladores, -1, 0, Relleno::Ninguno));
    EXPECT_EQ(s.refrescar(u"nave.zip"_s), lista(Relleno::Ninguno));

    // entrada carries the Guardada's game, so that it can be selected in the refilled list.
    Plan vuelta = plan(Combos::Todos, 2, 1, Relleno::Forzado);
    vuelta.entrada = u"nave.zip"_s;
    EXPECT_EQ(s.salirBaseDatos(c, en(0, kv::kSinEmuladorSeleccionado)), vuelta);
    EXPECT_FALSE(s.modoBaseDatos());
    // The emulator put back counts as no choice: NES shown without one forgot the folder.
    EXPECT_EQ(s.emuladorElegido(c, kNes, kMednafen), lista(Relleno::Nuevo));

    // Nothing shown on entering: the first system, no emulator, nothing listed.
    (void)s.entrarBaseDatos(c, {});
    EXPECT_EQ(s.salirBaseDatos(c, en(0, kv::kSinEmuladorSeleccionado)).lista, Relleno::Ninguno);
    // A system of one emulator comes back with it.
    (void)s.entrarBaseDatos(c, {u"Lynx"_s, QString(), QString()});
    vuelta = plan(Combos::Todos, 1, 0, Relleno::Forzado);
    vuelta.entrada = QString();
    EXPECT_EQ(s.salirBaseDatos(c, en(0, kv::kSinEmuladorSeleccionado)), vuelta);
}

// Each row starts from NES with FCEUX shown and reports a wizard save. A Grabado holds the system,
// the emulator as saved, the emulator before the change, and four flags. The rows set the flags
// one at a time for a new system, a new emulator, the shown emulator, and the Arcade case at the
// end.
TEST(Seleccion, AfterTheWizardSavedTheSavedEmulatorIsShownAndListedAsItsChangeNeeds)
{
    const kv::Catalogo c = catalogo();
    const kv::Emulador fceux = c.emulador(kNes, kFceux);
    kv::Emulador otraCarpeta = fceux;
    otraCarpeta.ROM = u"/elsewhere/"_s;
    kv::Emulador otraCaptura = fceux;
    otraCaptura.IMG = u"/shots/"_s;
    struct Row {
        const char *name;
        Seleccion::Grabado grabado;
        Plan plan;
    };
    // rewrite reports FCEUX saved over antes; mostrado tells whether it was the emulator on
    // screen.
    const auto rewrite = [&](const kv::Emulador &antes, bool mostrado) {
        return Seleccion::Grabado{u"NES"_s, fceux, antes, false, false, mostrado, false};
    };
    // When only the IMG folder changed, the list stays and reseleccionar asks for the current row
    // to be selected again.
    Plan reseleccion = lista(Relleno::Ninguno);
    reseleccion.reseleccionar = true;
    // An unchanged shown emulator needs nothing and another ROM folder forces the list. A new
    // emulator of the shown system refills the drop-downs but keeps the list. A rewrite of an
    // emulator not on screen reselects NES and FCEUX (rows 2 and 0) and forces the list.
    const Row rows[] = {
        {"a new system",
         {u"Lynx"_s, c.emulador(kLynx, 1), {}, true, false, false, false},
         plan(Combos::Todos, 1, 0, Relleno::Forzado)},
        {"a new emulator of a shown system",
         {u"NES"_s, fceux, {}, false, true, false, false},
         plan(Combos::Todos, 2, 0, Relleno::Mismo)},
        {"the shown emulator, unchanged", rewrite(fceux, true), lista(Relleno::Ninguno)},
        {"the shown emulator, another ROM folder", rewrite(otraCarpeta, true), lista(Relleno::Forzado)},
        {"the shown emulator, another screenshot folder", rewrite(otraCaptura, true), reseleccion},
        {"another emulator rewritten", rewrite(fceux, false), plan(Combos::Todos, 2, 0, Relleno::Forzado)},
    };
    for (const Row &r : rows) {
        Seleccion s;
        (void)s.arranque(c, en(2, 0));
        EXPECT_EQ(s.grabado(c, r.grabado), r.plan) << r.name;
    }
    // An Arcade or Neo-Geo emulator saved: from then on every choice lists anew.
    Seleccion s;
    (void)s.arranque(c, en(2, 0));
    // Both emulator fields are MAME, so only the last flag marks this save.
    Seleccion::Grabado arcade{
        u"Arcade"_s, c.emulador(kArcade, 1), c.emulador(kArcade, 1), false, false, false, true};
    (void)s.grabado(c, arcade);
    // Nestopia would otherwise keep the FCEUX list, as the earlier test shows. Here the second
    // choice is forced too, so the state does not wear off after one listing.
    EXPECT_EQ(s.emuladorElegido(c, kNes, kNestopia), lista(Relleno::Forzado));
    EXPECT_EQ(s.emuladorElegido(c, kNes, kNestopia), lista(Relleno::Forzado));
}

// A removal hands over the positions left after it. If the following system has one emulator (Lynx
// at row 1), that emulator is selected and listed anew. With several (NES at row 2), none is
// selected and the list is filled as SinEmulador.
TEST(Seleccion, AfterARemovalWhatFollowsIsShownAndItsOnlyEmulatorListed)
{
    const kv::Catalogo c = catalogo();
    struct Row {
        const char *name;
        bool sistema;
        kv::Configuracion posiciones;
        Plan plan;
    };
    const Row rows[] = {
        {"a system: the next, of one emulator", true, en(1, kv::kSinEmuladorSeleccionado),
         plan(Combos::Todos, 1, 0, Relleno::Nuevo)},
        {"a system: the next, of several", true, en(2, kv::kSinEmuladorSeleccionado),
         plan(Combos::Todos, 2, -1, Relleno::SinEmulador)},
        {"an emulator: the one left", false, en(2, 0), plan(Combos::Todos, 2, 0, Relleno::Nuevo)},
        {"an emulator: several left", false, en(2, kv::kSinEmuladorSeleccionado),
         plan(Combos::Todos, 2, -1, Relleno::SinEmulador)},
    };
    for (const Row &r : rows) {
        Seleccion s;
        (void)s.arranque(c, en(2, 0));
        EXPECT_EQ(r.sistema ? s.sistemaQuitado(c, r.posiciones) : s.emuladorQuitado(c, r.posiciones), r.plan)
            << r.name;
    }
}

// A refresh needs no earlier arranque. It forces the list, carries the game given to it, and sets
// primeraSiFalta whether or not a game was given.
TEST(Seleccion, TheRefreshListsAnewKeepingTheSelectedGame)
{
    Seleccion s;
    Plan f5 = lista(Relleno::Forzado);
    f5.entrada = u"mario.nes"_s;
    f5.primeraSiFalta = true;
    EXPECT_EQ(s.refrescar(u"mario.nes"_s), f5);
    f5.entrada.reset();
    EXPECT_EQ(s.refrescar(std::nullopt), f5);
}

// rotuloBoton maps the emulator kind digit to the play button's caption. Kinds 0 and 3 get
// TXT_Jugar, kinds 5 and 8 get TXT_Cargar, and 4, 9 and a null QChar get none; other digits are
// not checked here.
TEST(Seleccion, ThePlayButtonCaptionByKind)
{
    const std::pair<QChar, std::optional<kv::Texto>> rows[] = {
        {u'0', kv::Texto::TXT_Jugar},  {u'3', kv::Texto::TXT_Jugar}, {u'5', kv::Texto::TXT_Cargar},
        {u'8', kv::Texto::TXT_Cargar}, {u'4', std::nullopt},         {u'9', std::nullopt},
        {QChar(), std::nullopt},
    };
    for (const auto &[digit, caption] : rows)
        EXPECT_EQ(kv::Seleccion::rotuloBoton(kv::TipoEmulador(digit)), caption)
            << QString(digit).toStdString();
}
