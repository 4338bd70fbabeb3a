/*
 * Tests the step-two logic of the emulator setup wizard. The tests cover sorting systems into
 * classes, opening step two from a loaded catalogue, mapping between kind digits and four
 * checkboxes, checking the form, building the lines to save, and choosing what the main window
 * lists again. The fixture line lists go through loaded() into a kv::Catalogo, and saving() builds
 * a Grabacion whose emulator is written as kMameEntry. The lineasConEmulador tests compare against
 * slices of kCatalogue by index, so any change to its layout moves the expected positions.
 */
#include "core/base/textfile.h"
#include "core/catalogue/configurar.h"
#include "core/settings/textos.h"
#include "support/programfolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::Casillas;
using kv::ModoPaso2;
using kv::TrasGrabar;

namespace {

// An apostrophe followed by 70 dashes closes each system block, both in the catalogue and in the
// master database.
const QString kSeparator = u'\'' + QString(70, u'-');

// A configured NES with FCEUX (kind 6), an Arcade without emulators, and a SNES whose
// emulator is also called FCEUX, to show that only the right block is touched.
const QStringList kCatalogue{u"-NES"_s,
                             u"WEB1=http://nes"_s,
                             u"*.NES"_s,
                             u"'"_s,
                             u"+FCEUX"_s,
                             u"WEB2=http://fceux"_s,
                             u"EXE=/usr/games/fceux"_s,
                             u"XDI=6"_s,
                             u"ROM=/roms/nes/"_s,
                             u"IMG="_s,
                             u"PAR1=--fullscreen 0"_s,
                             u"PAR2="_s,
                             kSeparator,
                             u"-Arcade"_s,
                             u"WEB1=http://arcade"_s,
                             u"*.ZIP"_s,
                             u"'"_s,
                             kSeparator,
                             u"-SNES"_s,
                             u"WEB1="_s,
                             u"*.SMC"_s,
                             u"'"_s,
                             u"+FCEUX"_s,
                             u"WEB2="_s,
                             u"EXE=/other"_s,
                             u"XDI=0"_s,
                             u"ROM=/roms/snes/"_s,
                             u"IMG="_s,
                             u"PAR1="_s,
                             u"PAR2="_s,
                             kSeparator,
                             u"[Fin]"_s};

// The master database holds only names and addresses: each emulator line is followed at once by
// its WEB2, with no EXE, XDI, ROM, IMG or PAR lines.
const QStringList kMaster{u"-NES"_s,
                          u"WEB1=http://nes.example"_s,
                          u"*.NES"_s,
                          u"*.ZIP"_s,
                          u"'"_s,
                          u"+FCEUX"_s,
                          u"WEB2=http://fceux.example"_s,
                          u"+Nestopia"_s,
                          u"WEB2=http://nestopia.example"_s,
                          kSeparator,
                          u"-Arcade"_s,
                          u"WEB1="_s,
                          u"*.ZIP"_s,
                          u"'"_s,
                          u"+MAME"_s,
                          u"WEB2=http://mame.example"_s,
                          kSeparator,
                          u"[Fin]"_s};

// A load that fails is reported, but the test goes on with whatever the catalogue holds.
kv::Catalogo loaded(const QStringList &lines)
{
    kv::Catalogo c;
    EXPECT_TRUE(c.cargar(lines).ok());
    return c;
}

// Only the two fields a user must type are set; every other field keeps its default.
kv::Emulador typed(const QString &exe, const QString &rom)
{
    kv::Emulador e;
    e.EXE = exe;
    e.ROM = rom;
    return e;
}

// The kind is a single character, so kind(6) is '6', which matches "XDI=6" in the catalogue; it
// only makes sense for digits 0 to 9.
kv::TipoEmulador kind(int digit)
{
    return kv::TipoEmulador(QChar(u'0' + digit));
}

// WEB2 and the extensions are left empty. WEB2 reaches the written lines from the DireccionesWeb
// passed with the Grabacion, and the extensions are set only by the new-system case.
kv::Grabacion saving(const QString &system, const QString &emulator, ModoPaso2 mode)
{
    kv::Grabacion g;
    g.sistema = system;
    g.modo = mode;
    g.emulador = typed(u"/usr/bin/mame"_s, u"/roms/arcade"_s);
    g.emulador.nombre = emulator;
    g.emulador.IMG = u"/snaps/"_s;
    g.emulador.PAR1 = u"-window"_s;
    g.emulador.tipo = kind(3);
    return g;
}

// The eight lines of one emulator entry, in the order lineasEmulador writes them: the name, WEB2,
// EXE, XDI, ROM, IMG, PAR1, PAR2. ROM is written as "/roms/arcade/" even though saving() gives
// "/roms/arcade".
const QStringList kMameEntry{u"+MAME"_s,
                             u"WEB2=http://mame.example"_s,
                             u"EXE=/usr/bin/mame"_s,
                             u"XDI=3"_s,
                             u"ROM=/roms/arcade/"_s,
                             u"IMG=/snaps/"_s,
                             u"PAR1=-window"_s,
                             u"PAR2="_s};

}  // namespace

// The names are matched exactly and with case: "nes" and "NEO-GEO" fall into class 2, the same
// class as a system that is not listed, such as MS-DOS.
TEST(ClaseSistema, ExactNamesDecide)
{
    EXPECT_EQ(kv::claseSistema(u"NES"_s), 0);
    EXPECT_EQ(kv::claseSistema(u"Play Station"_s), 0);
    EXPECT_EQ(kv::claseSistema(u"Mega Drive/Genesis"_s), 0);
    EXPECT_EQ(kv::claseSistema(u"Arcade"_s), 1);
    EXPECT_EQ(kv::claseSistema(u"Neo-Geo"_s), 1);
    EXPECT_EQ(kv::claseSistema(u"NEO-GEO"_s), 2);
    EXPECT_EQ(kv::claseSistema(u"nes"_s), 2);
    EXPECT_EQ(kv::claseSistema(u"MS-DOS"_s), 2);
}

TEST(AbrirPaso2, ModeAndValuesComeFromTheSystemsOwnBlock)
{
    const kv::Catalogo c = loaded(kCatalogue);
    // Lynx is not in the catalogue, so it opens as a new system. Arcade exists without MAME, so
    // MAME is a new emulator, and "fceux" in lower case does not match the NES block's "FCEUX".
    EXPECT_EQ(kv::abrirPaso2(c, u"Lynx"_s, u"Handy"_s).modo, ModoPaso2::SistemaNuevo);
    EXPECT_EQ(kv::abrirPaso2(c, u"Arcade"_s, u"MAME"_s).modo, ModoPaso2::EmuladorNuevo);
    EXPECT_EQ(kv::abrirPaso2(c, u"NES"_s, u"fceux"_s).modo, ModoPaso2::EmuladorNuevo);

    // For a rewrite, the emulator's values are read from the NES block: "XDI=6" becomes kind 6,
    // empty IMG and PAR2 stay empty, and ROM keeps its trailing slash.
    const kv::AperturaPaso2 nes = kv::abrirPaso2(c, u"NES"_s, u"FCEUX"_s);
    EXPECT_EQ(nes.modo, ModoPaso2::Reescribir);
    kv::Emulador fceux = typed(u"/usr/games/fceux"_s, u"/roms/nes/"_s);
    fceux.nombre = u"FCEUX"_s;
    fceux.WEB2 = u"http://fceux"_s;
    fceux.PAR1 = u"--fullscreen 0"_s;
    fceux.tipo = kind(6);
    EXPECT_EQ(nes.emulador, fceux);
    // SNES also has an FCEUX, and its own EXE comes back, so the emulator is looked up inside the
    // named system.
    EXPECT_EQ(kv::abrirPaso2(c, u"SNES"_s, u"FCEUX"_s).emulador.EXE, u"/other"_s);

    // A new emulator opens named and empty.
    kv::Emulador mame;
    mame.nombre = u"MAME"_s;
    // Apart from its name, a new emulator's values are all defaults.
    EXPECT_EQ(kv::abrirPaso2(c, u"Arcade"_s, u"MAME"_s).emulador, mame);
}

// Each row pairs four checkbox states with a digit. Digit 4 and a default kind both turn into no
// ticks at all, which is also what digit 0 gives.
TEST(Casillas, DigitAndTicksAreInverse)
{
    const struct {
        Casillas boxes;
        int digit;
    } cases[] = {
        {{}, 0},
        {{true, false, false, false}, 1},
        {{false, true, false, false}, 2},
        {{false, true, true, false}, 3},
        {{false, false, false, true}, 5},
        {{true, false, false, true}, 6},
        {{false, true, false, true}, 7},
        {{false, true, true, true}, 8},
    };
    // Both directions are checked, and the streamed digit tells which row failed.
    for (const auto &c : cases) {
        EXPECT_EQ(kv::tipoDeCasillas(c.boxes), kind(c.digit));
        EXPECT_EQ(kv::casillasDeTipo(kind(c.digit)), c.boxes) << c.digit;
    }
    EXPECT_EQ(kv::casillasDeTipo(kind(4)), Casillas{});
    EXPECT_EQ(kv::casillasDeTipo(kv::TipoEmulador()), Casillas{});
}

// Going by the table: box 1 disables boxes 2 and 3, box 2 disables box 1 and enables box 3, box 3
// is enabled only while box 2 is ticked, and box 4 disables PAR2.
TEST(Casillas, RulesKeepOnlyTheKindsThatExist)
{
    const struct {
        Casillas ticked;
        Casillas kept;
        bool c1, c2, c3, par2;  // enabled
    } cases[] = {
        {{}, {}, true, true, false, true},
        {{true, false, false, false}, {true, false, false, false}, true, false, false, true},
        {{false, true, false, false}, {false, true, false, false}, false, true, true, true},
        {{false, true, true, false}, {false, true, true, false}, false, true, true, true},
        // "reads the zips" left ticked when "all zipped" went: it goes too, and the digit is 0
        {{false, false, true, false}, {}, true, true, false, true},
        {{false, false, false, true}, {false, false, false, true}, true, true, false, false},
    };
    for (const auto &c : cases) {
        const kv::EstadoCasillas e = kv::reglasCasillas(c.ticked);
        EXPECT_EQ(e.marcadas, c.kept);
        EXPECT_EQ(e.Check1Activa, c.c1);
        EXPECT_EQ(e.Check2Activa, c.c2);
        EXPECT_EQ(e.Check3Activa, c.c3);
        EXPECT_EQ(e.PAR2Activa, c.par2);
    }
    // The dropped tick leaves no ticks, so the digit is 0.
    EXPECT_EQ(kv::tipoDeCasillas(kv::reglasCasillas({false, false, true, false}).marcadas), kind(0));
}

// The second argument is the class that claseSistema gives. The result is the pair of message keys
// for the first check that fails, or nullopt when every check passes.
TEST(ComprobarPaso2, FirstFailingCheckInOrder)
{
    using kv::Texto;
    const kv::Emulador full = typed(u"/usr/bin/x"_s, u"/roms"_s);
    const kv::Emulador noExe;
    const kv::Emulador noRom = typed(u"/usr/bin/x"_s, u""_s);
    const Casillas none;
    const Casillas folder{true, false, false, false};

    // noExe lacks a ROM folder as well, yet the EXE message comes back, so the EXE check runs
    // first.
    EXPECT_EQ(kv::comprobarPaso2(u"NES"_s, 0, noExe, none), std::pair(Texto::Msg_NoEXE0, Texto::Msg_NoEXE1));
    EXPECT_EQ(kv::comprobarPaso2(u"NES"_s, 0, noRom, none), std::pair(Texto::Msg_NoDIR0, Texto::Msg_NoDIR1));
    // For a Play Station, an empty ROM folder passes, while for the NES it fails.
    EXPECT_EQ(kv::comprobarPaso2(u"Play Station"_s, 0, noRom, none), std::nullopt);
    // For class 1, no ticked box fails, and a single ticked box is enough to pass; class 2 passes
    // with none ticked.
    EXPECT_EQ(kv::comprobarPaso2(u"Arcade"_s, 1, full, none),
              std::pair(Texto::Msg_Casillas0, Texto::Msg_Casillas1));
    EXPECT_EQ(kv::comprobarPaso2(u"Arcade"_s, 1, full, folder), std::nullopt);
    EXPECT_EQ(kv::comprobarPaso2(u"MS-DOS"_s, 2, full, none), std::nullopt);
}

TEST(Grabacion, APlayStationAddedWithoutFolderGetsOneThatHoldsNoGames)
{
    const kv::Emulador empty = typed(u"/usr/bin/psx"_s, {});
    const auto rom = [&](ModoPaso2 mode) {
        // Index 4 of the written entry is its ROM line, following the order of kMameEntry.
        return kv::lineasEmulador(kv::emuladorAGrabar(u"Play Station"_s, mode, empty)).at(4);
    };
    // "/NoDir/" is filled in only for a Play Station saved as a new system; a new emulator, or a
    // new NES, keeps the empty folder.
    EXPECT_EQ(rom(ModoPaso2::SistemaNuevo), u"ROM=/NoDir/"_s);
    EXPECT_EQ(rom(ModoPaso2::EmuladorNuevo), u"ROM="_s);
    EXPECT_EQ(kv::emuladorAGrabar(u"NES"_s, ModoPaso2::SistemaNuevo, empty).ROM, u""_s);
}

TEST(Grabacion, NothingChangedOnlyInModeTwo)
{
    QStringList lines = kCatalogue;
    // indexOf finds the first "PAR2=", which is the NES block's at index 11, so this is the value
    // the rewrite reads back.
    lines[lines.indexOf(u"PAR2="_s)] = u"PAR2=-a\tb"_s;  // a TAB put in by hand
    const kv::Catalogo c = loaded(lines);
    const kv::AperturaPaso2 nes = kv::abrirPaso2(c, u"NES"_s, u"FCEUX"_s);
    // The form shows what was read; saving it untouched changes nothing.
    const auto form = [&](auto change) {
        kv::Emulador e = nes.emulador;
        change(e);
        return kv::emuladorAGrabar(u"NES"_s, nes.modo, e);
    };
    // Even with the TAB in PAR2, saving the values exactly as they were read counts as no change.
    EXPECT_TRUE(kv::sinCambios(nes, form([](kv::Emulador &) {})));
    EXPECT_FALSE(kv::sinCambios(nes, form([](kv::Emulador &e) { e.tipo = kind(5); })));
    EXPECT_FALSE(kv::sinCambios(nes, form([](kv::Emulador &e) { e.PAR2 = u"-x"_s; })));
    // This ROM differs from the read "/roms/nes/" only by the trailing slash, and it still counts
    // as a change.
    EXPECT_FALSE(kv::sinCambios(nes, form([](kv::Emulador &e) { e.ROM = u"/roms/nes"_s; })));  // as typed
    // An opening for a new emulator, compared with an empty Emulador, reports a change.
    EXPECT_FALSE(kv::sinCambios(kv::abrirPaso2(c, u"Arcade"_s, u"MAME"_s), {}));
}

// WEB1 is looked up by system and WEB2 by the emulator inside that system; a pair that is not
// there gives two empty addresses.
TEST(Grabacion, WebAddressesComeFromTheMasterDatabase)
{
    const kv::Catalogo base = loaded(kMaster);
    const kv::DireccionesWeb web = kv::direccionesWeb(base, u"NES"_s, u"Nestopia"_s);
    EXPECT_EQ(web.WEB1, u"http://nes.example"_s);
    EXPECT_EQ(web.WEB2, u"http://nestopia.example"_s);
    const kv::DireccionesWeb unknown = kv::direccionesWeb(base, u"Lynx"_s, u"Handy"_s);
    EXPECT_TRUE(unknown.WEB1.isEmpty());
    EXPECT_TRUE(unknown.WEB2.isEmpty());
    EXPECT_TRUE(kv::direccionesWeb(base, u"Arcade"_s, u"Nestopia"_s).WEB2.isEmpty());  // another system's
}

TEST(Grabacion, TheThreeModesWriteTheirBlocks)
{
    // WEB1 is empty here, so the new system's block gets a bare "WEB1=" line.
    const kv::DireccionesWeb web{QString(), u"http://mame.example"_s};

    // A new system goes before the end line with its extensions.
    kv::Grabacion newSystem = saving(u"Neo-Geo"_s, u"MAME"_s, ModoPaso2::SistemaNuevo);
    newSystem.extensiones = {u"*.ZIP"_s, u"*.NEO"_s};
    // The new block goes between the old last block and the end line: everything except "[Fin]",
    // then the block, then "[Fin]" again.
    QStringList expected = kCatalogue.mid(0, kCatalogue.size() - 1);
    expected << u"-Neo-Geo"_s << u"WEB1="_s << u"*.ZIP"_s << u"*.NEO"_s << u"'"_s << kMameEntry << kSeparator
             << u"[Fin]"_s;
    EXPECT_EQ(kv::lineasConEmulador(kCatalogue, newSystem, web).value(), expected);

    // An emulator added to a system without any: system line, WEB1, extensions, "'", entry, separator.
    expected = kCatalogue.mid(0, 17);
    expected << u"'"_s << kMameEntry << kCatalogue.mid(17);
    EXPECT_EQ(kv::lineasConEmulador(kCatalogue, saving(u"Arcade"_s, u"MAME"_s, ModoPaso2::EmuladorNuevo), web)
                  .value(),
              expected);

    // A rewrite replaces the emulator's lines of its own system only.
    expected = kCatalogue;
    expected.remove(22, 8);
    for (int i = 0; i < 8; ++i)
        expected.insert(22 + i, QString(kMameEntry.at(i)).replace(u"MAME"_s, u"FCEUX"_s));
    // The rewrite names SNES, although the NES also has an FCEUX.
    kv::Grabacion rewrite = saving(u"SNES"_s, u"FCEUX"_s, ModoPaso2::Reescribir);
    rewrite.emulador.EXE = u"/usr/bin/fceux"_s;
    const kv::DireccionesWeb fceuxWeb{QString(), u"http://fceux.example"_s};
    QStringList rewritten = kv::lineasConEmulador(kCatalogue, rewrite, fceuxWeb).value();
    EXPECT_EQ(rewritten.mid(0, 22), kCatalogue.mid(0, 22));
    // XDI=3, ROM, IMG and PAR1 come from saving(); WEB2 comes from fceuxWeb, not from the SNES
    // block's old empty WEB2.
    EXPECT_EQ(rewritten.mid(22, 8),
              (QStringList{u"+FCEUX"_s, u"WEB2=http://fceux.example"_s, u"EXE=/usr/bin/fceux"_s, u"XDI=3"_s,
                           u"ROM=/roms/arcade/"_s, u"IMG=/snaps/"_s, u"PAR1=-window"_s, u"PAR2="_s}));
    // Index 30 onward is the SNES separator and the end line, both kept as they were.
    EXPECT_EQ(rewritten.mid(30), kCatalogue.mid(30));
}

TEST(Grabacion, AFileThatChangedUnderTheWizardIsNotGuessedAt)
{
    const kv::DireccionesWeb web;
    // If the lines no longer hold what the mode expects, the result is not ok. Here a new emulator
    // is saved for a system that is missing, and an emulator that is missing from Arcade is
    // rewritten.
    EXPECT_FALSE(
        kv::lineasConEmulador(kCatalogue, saving(u"Lynx"_s, u"MAME"_s, ModoPaso2::EmuladorNuevo), web).ok());
    EXPECT_FALSE(
        kv::lineasConEmulador(kCatalogue, saving(u"Arcade"_s, u"MAME"_s, ModoPaso2::Reescribir), web).ok());

    // Without an end line a new system still lands, at the end.
    const QStringList noEnd = kCatalogue.mid(0, kCatalogue.size() - 1);
    const QStringList out =
        kv::lineasConEmulador(noEnd, saving(u"Lynx"_s, u"MAME"_s, ModoPaso2::SistemaNuevo), web).value();
    // With no end line, the new system is added after every old line and closed by its separator,
    // and no end line is added.
    EXPECT_EQ(out.mid(0, noEnd.size()), noEnd);
    EXPECT_EQ(out.at(noEnd.size()), u"-Lynx"_s);
    EXPECT_EQ(out.back(), kSeparator);
    // A master database without the pair gives empty addresses, still on their own lines.
    EXPECT_EQ(out.at(noEnd.size() + 1), u"WEB1="_s);
    EXPECT_TRUE(out.contains(u"WEB2="_s));
}

// GrabarEmulador reads Kaveli.emu and Kaveli.sye from the folder and writes the result back to
// Kaveli.emu. The MAME WEB2 comes from the master's Arcade block, because saving() sets none.
TEST(Grabacion, WritesKaveliEmuWithTheMastersWebLines)
{
    ProgramFolder folder;
    folder.write(u"Kaveli.emu"_s, kCatalogue);
    folder.write(u"Kaveli.sye"_s, kMaster);
    ASSERT_TRUE(
        kv::GrabarEmulador(folder.path(), saving(u"Arcade"_s, u"MAME"_s, ModoPaso2::EmuladorNuevo)).ok());
    QStringList expected = kCatalogue.mid(0, 17);
    expected << u"'"_s << kMameEntry << kCatalogue.mid(17);
    EXPECT_EQ(folder.lines(u"Kaveli.emu"_s), expected);

    // A save that finds no place writes nothing.
    const QByteArray before = folder.bytes(u"Kaveli.emu"_s);
    EXPECT_FALSE(kv::GrabarEmulador(folder.path(), saving(u"Lynx"_s, u"MAME"_s, ModoPaso2::Reescribir)).ok());
    EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s), before);
}

TEST(TrasGrabar, WhatTheMainWindowListsAgain)
{
    const kv::Catalogo c = loaded(kCatalogue);
    // The opening is forced to kind 1, so each row's digit is compared against 1.
    kv::AperturaPaso2 folderKind = kv::abrirPaso2(c, u"NES"_s, u"FCEUX"_s);
    folderKind.emulador.tipo = kind(1);
    const kv::Emulador same = folderKind.emulador;
    const auto with = [&](auto change) {
        kv::Emulador e = same;
        change(e);
        return e;
    };
    const kv::Emulador rom = with([](auto &e) { e.ROM = u"/other/"_s; });
    const kv::Emulador img = with([](auto &e) { e.IMG = u"/snaps/"_s; });
    const kv::Emulador par = with([](auto &e) { e.PAR2 = u"-x"_s; });
    const kv::Emulador exe = with([](auto &e) { e.EXE = u"/x"_s; });

    const struct {
        kv::Emulador values;
        int digit;
        bool differ, other;
        TrasGrabar expected;
    } cases[] = {
        {rom, 1, false, false, TrasGrabar::Listar},
        {same, 2, false, false, TrasGrabar::Listar},
        {same, 3, false, false, TrasGrabar::Listar},
        {same, 0, false, false, TrasGrabar::Nada},
        {same, 6, false, false, TrasGrabar::Nada},  // the digits themselves, not how games are stored
        {img, 1, true, false, TrasGrabar::ReseleccionarYListar},
        {img, 1, false, false, TrasGrabar::Reseleccionar},
        {par, 1, true, false, TrasGrabar::Listar},
        {par, 1, false, false, TrasGrabar::Nada},
        {exe, 1, true, false, TrasGrabar::Nada},
        // the window showed another emulator: its list is stale
        {exe, 1, false, true, TrasGrabar::Listar},
    };
    // Each row sets its own digit on its changed values, so the values and the kind vary
    // independently.
    for (const auto &k : cases) {
        kv::Emulador saved = k.values;
        saved.tipo = kind(k.digit);
        // Going by the table: a changed ROM or a change to digit 2 or 3 lists again, and a change
        // to 0 or 6 does nothing. Changed IMG reselects, and also lists when differ is set;
        // changed PAR2 lists only with differ; changed EXE lists only with other.
        EXPECT_EQ(kv::trasGrabar(folderKind, saved, k.differ, k.other), k.expected)
            << k.digit << k.differ << k.other;
    }

    // This checks the reverse direction, from kind 3 to kind 1, which also lists again.
    folderKind.emulador.tipo = kind(3);
    kv::Emulador toFolders = same;
    toFolders.tipo = kind(1);
    EXPECT_EQ(kv::trasGrabar(folderKind, toFolders, false, false), TrasGrabar::Listar);
}
