/*
 * Tests how a system, or one emulator of a system, is taken out of the emulator catalogue.
 * lineasSinSistema and lineasSinEmulador work on lines in memory, posicionesSinSistema and
 * posicionesSinEmulador give the positions to select after reloading, and QuitaSistema and
 * QuitaEmulador rewrite Kaveli.emu in a program folder. The catalogue is built from blocks: a "-"
 * system line, a WEB1 line, an extension line, each emulator's lines, and a separator. Every
 * generated line carries its system's or emulator's name, so a line kept or dropped by mistake
 * shows in the comparison.
 */
#include "core/base/textfile.h"
#include "core/catalogue/quitar.h"
#include "support/programfolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A quote followed by 70 dashes ends each system block.
const QString kSeparator = u'\'' + QString(70, u'-');

// The "'" line and the eight lines of one emulator, each naming it.
QStringList emulator(const QString &name)
{
    return {u"'"_s,
            u'+' + name,
            u"WEB2=http://"_s + name,
            u"EXE=/emus/"_s + name + u"/run"_s,
            u"XDI=0"_s,
            u"ROM=/roms/"_s + name + u'/',
            u"IMG=/snaps/"_s + name + u'/',
            u"PAR1=-"_s + name,
            u"PAR2="_s};
}

// A system block: its "-" line, WEB1, the extension pattern, each emulator in order, then the
// separator.
QStringList block(const QString &system, const QString &extension, const QStringList &emulators)
{
    QStringList lines{u'-' + system, u"WEB1=http://"_s + system, extension};
    for (const QString &e : emulators)
        lines += emulator(e);
    return lines << kSeparator;
}

// Kept as constants so that expected results can be spliced from exactly the same lines.
const QStringList kNes = block(u"NES"_s, u"*.NES"_s, {u"FCEUX"_s, u"Nestopia"_s, u"Mednafen"_s});
const QStringList kArcade = block(u"Arcade"_s, u"*.ZIP"_s, {u"MAME"_s});
const QStringList kSnes = block(u"SNES"_s, u"*.SMC"_s, {u"Mednafen"_s, u"Snes9x"_s});
const QStringList kFin{u"[Fin]"_s};

// NES with three emulators, Arcade with one, SNES with two; Mednafen serves NES and SNES.
QStringList catalogue()
{
    // The file order is NES, Arcade, SNES, then [Fin].
    return kNes + kArcade + kSnes + kFin;
}

}  // namespace

TEST(QuitarSistema, LeavesOutTheWholeBlockAndNothingElse)
{
    const struct {
        QString system;
        QStringList expected;
    } cases[] = {
        {u"NES"_s, kArcade + kSnes + kFin},
        {u"Arcade"_s, kNes + kSnes + kFin},
        {u"SNES"_s, kNes + kArcade + kFin},
        {u"Lynx"_s, catalogue()},
        {u"nes"_s, catalogue()},  // the system line is compared exactly
    };
    for (const auto &c : cases)
        EXPECT_EQ(kv::lineasSinSistema(catalogue(), c.system), c.expected) << c.system.toStdString();
}

// Removing the only emulator keeps its system as an empty block, while removing one of several
// keeps the others in their order.
TEST(QuitarEmulador, EachShapeOfRemoval)
{
    const struct {
        QString system, emulator;
        QStringList expected;
    } cases[] = {
        // The only emulator: system line, WEB1, extensions, separator.
        {u"Arcade"_s, u"MAME"_s,
         kNes + QStringList{u"-Arcade"_s, u"WEB1=http://Arcade"_s, u"*.ZIP"_s, kSeparator} + kSnes + kFin},
        {u"NES"_s, u"FCEUX"_s,
         block(u"NES"_s, u"*.NES"_s, {u"Nestopia"_s, u"Mednafen"_s}) + kArcade + kSnes + kFin},
        {u"NES"_s, u"Nestopia"_s,
         block(u"NES"_s, u"*.NES"_s, {u"FCEUX"_s, u"Mednafen"_s}) + kArcade + kSnes + kFin},
        // The last of three: SNES keeps its own Mednafen.
        {u"NES"_s, u"Mednafen"_s,
         block(u"NES"_s, u"*.NES"_s, {u"FCEUX"_s, u"Nestopia"_s}) + kArcade + kSnes + kFin},
        // The first of two, whose name NES has too.
        {u"SNES"_s, u"Mednafen"_s, kNes + kArcade + block(u"SNES"_s, u"*.SMC"_s, {u"Snes9x"_s}) + kFin},
        {u"SNES"_s, u"Snes9x"_s, kNes + kArcade + block(u"SNES"_s, u"*.SMC"_s, {u"Mednafen"_s}) + kFin},
        // Only the selected system's block is searched.
        {u"NES"_s, u"MAME"_s, catalogue()},
        {u"Arcade"_s, u"Snes9x"_s, catalogue()},
        {u"Lynx"_s, u"MAME"_s, catalogue()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kv::lineasSinEmulador(catalogue(), c.system, c.emulator), c.expected)
            << c.system.toStdString() << ' ' << c.emulator.toStdString();
}

// Without its separator, a removed NES block stops at the next "-" system line, and a removed
// Arcade block stops at [Fin].
TEST(Quitar, ABlockWithoutItsSeparatorNeverTakesTheNextSystem)
{
    QStringList nes = kNes;
    nes.removeLast();
    const QStringList lines = nes + kArcade + kFin;
    EXPECT_EQ(kv::lineasSinSistema(lines, u"NES"_s), kArcade + kFin);
    QStringList arcade = kArcade;
    arcade.removeLast();
    EXPECT_EQ(kv::lineasSinSistema(kNes + arcade + kFin, u"Arcade"_s), kNes + kFin);

    QStringList withoutLast = block(u"NES"_s, u"*.NES"_s, {u"FCEUX"_s, u"Nestopia"_s});
    withoutLast.removeLast();
    // Removing NES's last emulator from the block without a separator leaves the block still
    // without one and Arcade whole.
    EXPECT_EQ(kv::lineasSinEmulador(lines, u"NES"_s, u"Mednafen"_s), withoutLast + kArcade + kFin);
}

TEST(Quitar, PositionsForTheReload)
{
    // The loaded catalogue's order sets the indices below, not the file's order.
    kv::Catalogo c;
    ASSERT_TRUE(c.cargar(catalogue()).ok());  // in order: ARCADE 0, NES 1, SNES 2
    // Each row gives the index of the system removed, then the system and emulator positions
    // expected after removing that system and after removing its selected emulator.
    const struct {
        int s;
        kv::PosicionesSeleccion system, emulator;
    } cases[] = {
        // NES: in the middle, the one after it; three emulators, two left.
        {0, {1, kv::kSinEmuladorSeleccionado}, {1, kv::kSinEmuladorSeleccionado}},
        // Arcade: the first, the new first; its only emulator, none left.
        {1, {0, kv::kSinEmuladorSeleccionado}, {0, kv::kSinEmuladorSeleccionado}},
        // SNES: the last, the new last; two emulators, the one left is selected.
        {2, {1, kv::kSinEmuladorSeleccionado}, {2, 0}},
    };
    for (const auto &k : cases) {
        const kv::PosicionesSeleccion sistema = kv::posicionesSinSistema(c, k.s);
        const kv::PosicionesSeleccion emulador = kv::posicionesSinEmulador(c, k.s);
        EXPECT_EQ(std::pair(sistema.sistema, sistema.emulador),
                  std::pair(k.system.sistema, k.system.emulador))
            << k.s;
        EXPECT_EQ(std::pair(emulador.sistema, emulador.emulador),
                  std::pair(k.emulator.sistema, k.emulator.emulador))
            << k.s;
    }

    // With one system left, removing it still gives position 0.
    ASSERT_TRUE(c.cargar(kArcade + kFin).ok());
    EXPECT_EQ(kv::posicionesSinSistema(c, 0).sistema, 0);
}

// Writes the catalogue with two other files beside it and keeps their bytes, to show that only
// Kaveli.emu changes.
class QuitarArchivo : public ::testing::Test {
protected:
    ProgramFolder folder;
    QByteArray sye, rom;

    void SetUp() override
    {
        folder.write(u"Kaveli.emu"_s, catalogue());
        folder.write(u"Kaveli.sye"_s,
                     {u"-NES"_s, u"WEB1="_s, u"'"_s, u"+FCEUX"_s, u"WEB2="_s, kSeparator, u"[Fin]"_s});
        folder.write(u"Kaveli.rom"_s, {u"Parametros especificos"_s, u"'"_s, u"NES"_s, u"'"_s, u"[Fin]"_s});
        sye = folder.bytes(u"Kaveli.sye"_s);
        rom = folder.bytes(u"Kaveli.rom"_s);
    }
};

TEST_F(QuitarArchivo, RewritesOnlyTheCatalogue)
{
    // Two removals in a row: the second reads what the first wrote.
    ASSERT_TRUE(kv::QuitaEmulador(folder.path(), u"NES"_s, u"Mednafen"_s).ok());
    ASSERT_TRUE(kv::QuitaSistema(folder.path(), u"Arcade"_s).ok());
    EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s),
              crlf(block(u"NES"_s, u"*.NES"_s, {u"FCEUX"_s, u"Nestopia"_s}) + kSnes + kFin));
    EXPECT_EQ(folder.bytes(u"Kaveli.sye"_s), sye);
    EXPECT_EQ(folder.bytes(u"Kaveli.rom"_s), rom);
    // No Kaveli.tmp is left beside the catalogue once it has been rewritten.
    EXPECT_FALSE(folder.exists(u"Kaveli.tmp"_s));
}

TEST_F(QuitarArchivo, AFailedRewriteLeavesTheFileWhole)
{
    const QByteArray before = folder.bytes(u"Kaveli.emu"_s);
    // Read-only, so every rewrite fails with PermissionDenied and the bytes stay as they were.
    ASSERT_EQ(::chmod(QFile::encodeName(folder.file(u"Kaveli.emu"_s)).constData(), 0444), 0);
    for (const kv::Status &s : {kv::QuitaSistema(folder.path(), u"NES"_s),
                                kv::QuitaEmulador(folder.path(), u"NES"_s, u"FCEUX"_s)}) {
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.failure().number, kv::err::PermissionDenied);
    }
    EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s), before);

    // With the catalogue gone the removal reports FileNotFound and creates no file.
    QFile::remove(folder.file(u"Kaveli.emu"_s));
    const kv::Status missing = kv::QuitaSistema(folder.path(), u"NES"_s);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure().number, kv::err::FileNotFound);
    EXPECT_FALSE(folder.exists(u"Kaveli.emu"_s));
}
