/*
 * Tests the kv functions that add, remove and change systems, emulators, extensions and addresses
 * in the master database (Kaveli.sye), the user's catalogue (Kaveli.emu) and Kaveli.rom. The
 * fixture writes the three files as line lists into a ProgramFolder, then loads base from the
 * master and catalogo from the catalogue, so the tables match the files before any operation runs.
 * Each test calls an operation and compares the files with expected lists built by splicing the
 * constants with with() and at(), or byte for byte when nothing may change. The BaseSistemasLineas
 * tests call the line-level functions directly on lists, with no files.
 */
#include "core/catalogue/basesistemas.h"
#include "core/catalogue/configurar.h"
#include "support/programfolder.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Separator line closing each system block: an apostrophe and 70 dashes. The same constant builds
// the master, the catalogue and the expected blocks, so the comparisons match exactly.
const QString kSep = u'\'' + QString(70, u'-');

// The master database: Mednafen is listed under NES and under SNES.
const QStringList kArcade{u"-Arcade"_s, u"WEB1=http://arcade"_s, u"*.ZIP"_s, u"'"_s,
                          u"+MAME"_s,   u"WEB2=http://mame"_s,   kSep};
// A master block is "-" name, WEB1, one "*." line per extension, then the "'" line that precedes
// the emulators.
const QStringList kNesHead{u"-NES"_s, u"WEB1=http://nes"_s, u"*.NES"_s, u"*.ZIP"_s, u"'"_s};
// Each master emulator is a "+" line followed directly by its WEB2 line.
const QStringList kNesEmus{u"+FCEUX"_s, u"WEB2="_s, u"+Mednafen"_s, u"WEB2=http://mednafen"_s};
const QStringList kSnes{u"-SNES"_s, u"WEB1="_s, u"*.SMC"_s, u"'"_s, u"+Mednafen"_s, u"WEB2="_s, kSep};
// Arcade starts at index 1 and spans kArcade.size() lines, which the Arcade removal test uses to
// cut it out.
const QStringList kSye = QStringList{u"' Kaveli master database"_s} + kArcade + kNesHead + kNesEmus +
                         QStringList{kSep} + kSnes + QStringList{u"[Fin]"_s};

// The user's catalogue: NES with Mednafen, SNES without emulators.
const QStringList kEmuMednafen{u"'"_s,
                               u"+Mednafen"_s,
                               u"WEB2=http://mednafen"_s,
                               u"EXE=/emus/mednafen"_s,
                               u"XDI=0"_s,
                               u"ROM=/roms/nes/"_s,
                               u"IMG="_s,
                               u"PAR1="_s,
                               u"PAR2="_s};
// Catalogue blocks have no "'" of their own after the extensions: the "'" here opens the Mednafen
// entry, which adds EXE, XDI, ROM, IMG and PAR lines after WEB2.
const QStringList kEmu = QStringList{u"-NES"_s, u"WEB1=http://nes"_s, u"*.NES"_s, u"*.ZIP"_s} + kEmuMednafen +
                         QStringList{kSep, u"-SNES"_s, u"WEB1="_s, u"*.SMC"_s, kSep, u"[Fin]"_s};

// A header, records whose second field is a system, then "'"-separated sections that each start
// with a system name and may list descriptions, ending at [Fin].
const QStringList kRom{u"Parametros especificos"_s,
                       u"MSLUG.ZIP,Arcade,MAME,-nosound"_s,
                       u"SMB.NES,NES,FCEUX,-x"_s,
                       u"'"_s,
                       u"Arcade"_s,
                       u"MSLUG,\"Metal Slug\""_s,
                       u"'"_s,
                       u"NES"_s,
                       u"'"_s,
                       u"[Fin]"_s};

// `list` with `count` lines at `at` replaced by `lines`.
QStringList with(const QStringList &list, qsizetype at, qsizetype count, const QStringList &lines)
{
    // Example: with(kSye, kSye.size() - 1, 0, block) keeps all but [Fin], inserts block, then
    // appends [Fin] again. A count of 0 only inserts, and an empty lines list only deletes.
    return list.first(at) + lines + list.sliced(at + count);
}

qsizetype at(const QStringList &list, const QString &line, qsizetype from = 0)
{
    // Gives -1 when the line is absent; from lets a search start inside a later block, such as the
    // Mednafen under SNES.
    return list.indexOf(line, from);
}

class BaseSistemasArchivos : public ::testing::Test {
protected:
    ProgramFolder folder;
    // base is loaded as the master (true) and catalogo as the catalogue (false). The refusals
    // below, duplicate names and configured systems, depend on these tables matching the files.
    kv::Catalogo base, catalogo;

    void SetUp() override
    {
        folder.write(u"Kaveli.sye"_s, kSye);
        folder.write(u"Kaveli.emu"_s, kEmu);
        folder.write(u"Kaveli.rom"_s, kRom);
        load();
    }

    void load()
    {
        ASSERT_TRUE(base.cargarArchivo(folder.path(), true).ok());
        ASSERT_TRUE(catalogo.cargarArchivo(folder.path(), false).ok());
    }

    QStringList sye() const { return folder.lines(u"Kaveli.sye"_s); }
    QStringList emu() const { return folder.lines(u"Kaveli.emu"_s); }
    QStringList rom() const { return folder.lines(u"Kaveli.rom"_s); }

    // catalogo says whether Kaveli.emu was rewritten. A failure's detail is printed, so an
    // unexpected error shows its cause.
    static void expectDone(const kv::Result<kv::ResultadoBase> &r, kv::Operacion operacion, bool catalogo)
    {
        ASSERT_TRUE(r.ok()) << r.failure().detail.toStdString();
        EXPECT_EQ(r.value().operacion, operacion);
        EXPECT_EQ(r.value().catalogoReescrito, catalogo);
    }

    // Compares raw bytes rather than parsed lines, so line endings must survive too, and checks
    // that no Kaveli.tmp is left behind.
    void expectFilesUntouched() const
    {
        EXPECT_EQ(folder.bytes(u"Kaveli.sye"_s), crlf(kSye));
        EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s), crlf(kEmu));
        EXPECT_EQ(folder.bytes(u"Kaveli.rom"_s), crlf(kRom));
        EXPECT_FALSE(folder.exists(u"Kaveli.tmp"_s));
    }
};

}  // namespace

TEST_F(BaseSistemasArchivos, NuevoSistemaAddsTheBlockAndItsDescriptionSection)
{
    // The name is trimmed. The new block gets an empty WEB1, a single *.ZIP and the "'" line
    // before [Fin], and Kaveli.rom gets an empty section. The catalogue flag is false, since a new
    // system is configured nowhere.
    expectDone(kv::NuevoSistema(folder.path(), base, u"  Lynx "_s), kv::Operacion::Hecha, false);
    EXPECT_EQ(sye(), with(kSye, kSye.size() - 1, 0, {u"-Lynx"_s, u"WEB1="_s, u"*.ZIP"_s, u"'"_s, kSep}));
    EXPECT_EQ(rom(), with(kRom, kRom.size() - 1, 0, {u"Lynx"_s, u"'"_s}));
    EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s), crlf(kEmu));
    // After reloading, Lynx is the fourth system, at index 3, with no emulators.
    load();
    EXPECT_EQ(base.NumSistemas(), 4);
    EXPECT_EQ(base.numEmuladores(3), 0);
}

TEST_F(BaseSistemasArchivos, RefusedOrEmptyNamesChangeNoFile)
{
    const struct {
        const char *what;
        std::function<kv::Result<kv::ResultadoBase>()> run;
        // Rechazada for a name already present in other capitals or still used by the catalogue.
        // SinCambios when the input, once trimmed and normalised, equals what is stored.
        kv::Operacion expected;
    } cases[] = {
        {"system in other capitals", [&] { return kv::NuevoSistema(folder.path(), base, u"arcade"_s); },
         kv::Operacion::Rechazada},
        {"blank system name", [&] { return kv::NuevoSistema(folder.path(), base, u"   "_s); },
         kv::Operacion::SinCambios},
        {"emulator in other capitals",
         [&] { return kv::NuevoEmulador(folder.path(), base, u"NES"_s, u"fceux "_s); },
         kv::Operacion::Rechazada},
        {"blank emulator name", [&] { return kv::NuevoEmulador(folder.path(), base, u"NES"_s, QString()); },
         kv::Operacion::SinCambios},
        // Configured without any emulator of its own is configured all the same.
        {"configured system", [&] { return kv::QuitaSistema(folder.path(), catalogo, u"SNES"_s); },
         kv::Operacion::Rechazada},
        {"configured emulator",
         [&] { return kv::QuitaEmulador(folder.path(), catalogo, u"NES"_s, u"Mednafen"_s); },
         kv::Operacion::Rechazada},
        {"unchanged extensions",
         [&] { return kv::CambiaExtensiones(folder.path(), base, catalogo, u"NES"_s, u"NES,ZIP"_s); },
         kv::Operacion::SinCambios},
        {"same extensions typed with blanks",
         [&] { return kv::CambiaExtensiones(folder.path(), base, catalogo, u"NES"_s, u"nes , zip"_s); },
         kv::Operacion::SinCambios},
        {"unchanged WEB1",
         [&] { return kv::CambiaWEB1(folder.path(), base, catalogo, u"NES"_s, u" http://nes"_s); },
         kv::Operacion::SinCambios},
        {"unchanged WEB2",
         [&] {
             return kv::CambiaWEB2(folder.path(), base, catalogo, u"Arcade"_s, u"MAME"_s, u"http://mame"_s);
         },
         kv::Operacion::SinCambios},
    };
    // Modification times are pushed into the past once, so a rewrite with identical bytes would
    // still show up as a newer time.
    const QDateTime old(QDate(2001, 1, 1), QTime(12, 0));
    for (const QString &name : {u"Kaveli.sye"_s, u"Kaveli.emu"_s, u"Kaveli.rom"_s}) {
        QFile f(folder.file(name));
        // setFileTime acts on an open file, hence the ReadWrite open.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // The files are not reset between cases, so each case also proves the earlier ones wrote
    // nothing.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        expectDone(c.run(), c.expected, false);
        expectFilesUntouched();
        for (const QString &name : {u"Kaveli.sye"_s, u"Kaveli.emu"_s, u"Kaveli.rom"_s})
            EXPECT_EQ(QFileInfo(folder.file(name)).lastModified(), old) << name.toStdString();
    }
}

TEST_F(BaseSistemasArchivos, NamesKaveliRomCannotHoldAreRefusedBeforeAnythingIsWritten)
{
    // Each is added, then removed as a catalogue edited by hand could still name it.
    for (const QString &name : {u"'"_s, u"'Arcade"_s, u"[Fin]"_s, u"[X"_s, u"Parametros especificos"_s,
                                u"parametros"_s, u"Say \"hi\""_s, u"A,B"_s, u"MSLUG,\"Metal Slug\""_s}) {
        SCOPED_TRACE(name.toStdString());
        // Refused before any write, so the catalogue flag stays false and every file keeps its
        // bytes.
        expectDone(kv::NuevoSistema(folder.path(), base, name), kv::Operacion::NombreNoValido, false);
        (void)kv::QuitaSistema(folder.path(), catalogo, name);
        // Checked after the removal too, so neither call touched a file.
        expectFilesUntouched();
    }
    // Only the quote and the comma are tried as emulator names; both must be refused the same way.
    for (const QString &name : {u"Say \"hi\""_s, u"A,B"_s}) {
        SCOPED_TRACE(name.toStdString());
        expectDone(kv::NuevoEmulador(folder.path(), base, u"NES"_s, name), kv::Operacion::NombreNoValido,
                   false);
        expectFilesUntouched();
    }
    // Blanks around a name that is fine are no reason to refuse it.
    expectDone(kv::NuevoSistema(folder.path(), base, u" Sega 32X (Japan) "_s), kv::Operacion::Hecha, false);
    // catalogo was loaded before the system existed, so it is not configured and may be removed.
    // The files then match the originals byte for byte, so adding and removing is a round trip.
    expectDone(kv::QuitaSistema(folder.path(), catalogo, u"Sega 32X (Japan)"_s), kv::Operacion::Hecha, false);
    expectFilesUntouched();
}

TEST_F(BaseSistemasArchivos, LinesTheChangeDoesNotTouchStayByteForByte)
{
    // A TAB in a comment of the master database and in another emulator's parameters.
    QStringList sye = kSye;
    // Index 0 is the comment line at the top of the master.
    sye[0] = u"'\tKaveli master database"_s;
    QStringList emu = kEmu;
    // Only the Mednafen entry has a PAR1 line, so at() finds it.
    emu[at(kEmu, u"PAR1="_s)] = u"PAR1=-a\t-b"_s;
    folder.write(u"Kaveli.sye"_s, sye);
    folder.write(u"Kaveli.emu"_s, emu);
    // Reloaded so the tables reflect the TAB-holding files.
    load();
    expectDone(kv::CambiaWEB1(folder.path(), base, catalogo, u"NES"_s, u"http://nes.new\t"_s),
               kv::Operacion::Hecha, true);
    sye[at(sye, u"WEB1=http://nes"_s)] = u"WEB1=http://nes.new"_s;
    emu[at(emu, u"WEB1=http://nes"_s)] = u"WEB1=http://nes.new"_s;
    EXPECT_EQ(folder.bytes(u"Kaveli.sye"_s), crlf(sye));
    EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s), crlf(emu));

    // A step-2 save of another emulator: only what was typed now loses its TAB.
    kv::Emulador typed;
    typed.nombre = u"FCEUX"_s;
    typed.EXE = u"/usr/games/fceux"_s;
    // Type '0' is written as the XDI=0 line.
    typed.tipo = kv::TipoEmulador(u'0');
    typed.ROM = u"/roms/nes/"_s;
    // A TAB typed inside PAR1 is written as a space, giving PAR1=-x y.
    typed.PAR1 = u"-x\ty"_s;
    const kv::ModoPaso2 mode = kv::ModoPaso2::EmuladorNuevo;
    const kv::Grabacion g{u"NES"_s, mode, kv::emuladorAGrabar(u"NES"_s, mode, typed), {}};
    ASSERT_TRUE(kv::GrabarEmulador(folder.path(), g).ok());
    // The new entry goes right after Mednafen's last line, PAR2, still inside the NES block. It
    // has its own "'" line and an empty WEB2.
    const qsizetype after = at(emu, u"PAR2="_s) + 1;
    emu = with(emu, after, 0,
               {u"'"_s, u"+FCEUX"_s, u"WEB2="_s, u"EXE=/usr/games/fceux"_s, u"XDI=0"_s, u"ROM=/roms/nes/"_s,
                u"IMG="_s, u"PAR1=-x y"_s, u"PAR2="_s});
    EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s), crlf(emu));
}

TEST_F(BaseSistemasArchivos, QuitaSistemaRemovesTheBlockAndItsSectionAndRecords)
{
    // Arcade is not in the catalogue, so the removal is allowed and Kaveli.emu is not rewritten.
    expectDone(kv::QuitaSistema(folder.path(), catalogo, u"Arcade"_s), kv::Operacion::Hecha, false);
    EXPECT_EQ(sye(), with(kSye, 1, kArcade.size(), {}));
    // The MSLUG record naming Arcade goes, as does the Arcade section with its description. The
    // SMB record for NES stays.
    EXPECT_EQ(rom(), (QStringList{u"Parametros especificos"_s, u"SMB.NES,NES,FCEUX,-x"_s, u"'"_s, u"NES"_s,
                                  u"'"_s, u"[Fin]"_s}));
    EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s), crlf(kEmu));
}

TEST_F(BaseSistemasArchivos, EmulatorsAreAddedAndRemovedInTheirOwnSystemOnly)
{
    // FCEUX is new to SNES; Mednafen of SNES goes while Mednafen of NES stays.
    expectDone(kv::NuevoEmulador(folder.path(), base, u"SNES"_s, u"FCEUX"_s), kv::Operacion::Hecha, false);
    // catalogo configures Mednafen under NES only, so removing it from SNES is allowed.
    expectDone(kv::QuitaEmulador(folder.path(), catalogo, u"SNES"_s, u"Mednafen"_s), kv::Operacion::Hecha,
               false);
    // FCEUX of NES may go because the catalogue configures only Mednafen there. The SMB record
    // that names FCEUX stays in Kaveli.rom, as the byte check below shows.
    expectDone(kv::QuitaEmulador(folder.path(), catalogo, u"NES"_s, u"FCEUX"_s), kv::Operacion::Hecha, false);
    // SNES keeps its "'" line, now followed by the new FCEUX with an empty WEB2.
    const QStringList expected = QStringList{u"' Kaveli master database"_s} + kArcade + kNesHead +
                                 QStringList{u"+Mednafen"_s, u"WEB2=http://mednafen"_s,
                                             kSep,           u"-SNES"_s,
                                             u"WEB1="_s,     u"*.SMC"_s,
                                             u"'"_s,         u"+FCEUX"_s,
                                             u"WEB2="_s,     kSep,
                                             u"[Fin]"_s};
    EXPECT_EQ(sye(), expected);
    EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s), crlf(kEmu));
    EXPECT_EQ(folder.bytes(u"Kaveli.rom"_s), crlf(kRom));
}

TEST_F(BaseSistemasArchivos, ExtensionsFollowTheMasterIntoAConfiguredSystem)
{
    // NES has an emulator in the catalogue, SNES none: each keeps the "'" line after its list.
    expectDone(kv::CambiaExtensiones(folder.path(), base, catalogo, u"NES"_s, u" zip, nes"_s),
               kv::Operacion::Hecha, true);
    // The input is split at commas, trimmed and upper-cased into *. lines in the typed order, so
    // one SNES line becomes three.
    expectDone(kv::CambiaExtensiones(folder.path(), base, catalogo, u"SNES"_s, u"smc,sfc,fig"_s),
               kv::Operacion::Hecha, true);
    // Arcade is not configured: the catalogue is left alone.
    expectDone(kv::CambiaExtensiones(folder.path(), base, catalogo, u"Arcade"_s, u"zip,7z"_s),
               kv::Operacion::Hecha, false);

    // *.NES appears only in the NES block; ZIP then NES replaces both of its lines in the typed
    // order.
    QStringList expectedSye = with(kSye, at(kSye, u"*.NES"_s), 2, {u"*.ZIP"_s, u"*.NES"_s});
    expectedSye = with(expectedSye, at(expectedSye, u"*.SMC"_s), 1, {u"*.SMC"_s, u"*.SFC"_s, u"*.FIG"_s});
    // The first *.ZIP in the list is Arcade's, at index 3, before the one in NES, so this replaces
    // Arcade's single extension.
    expectedSye = with(expectedSye, at(expectedSye, u"*.ZIP"_s), 1, {u"*.ZIP"_s, u"*.7Z"_s});
    EXPECT_EQ(sye(), expectedSye);
    // Kaveli.emu changes for NES and SNES only, matching the true flags returned above.
    QStringList expectedEmu = with(kEmu, at(kEmu, u"*.NES"_s), 2, {u"*.ZIP"_s, u"*.NES"_s});
    expectedEmu = with(expectedEmu, at(expectedEmu, u"*.SMC"_s), 1, {u"*.SMC"_s, u"*.SFC"_s, u"*.FIG"_s});
    EXPECT_EQ(emu(), expectedEmu);

    // A shorter list leaves nothing of the longer one in the reloaded tables.
    load();
    expectDone(kv::CambiaExtensiones(folder.path(), base, catalogo, u"SNES"_s, u"SFC"_s),
               kv::Operacion::Hecha, true);
    load();
    for (const kv::Catalogo *c : {&base, &catalogo}) {
        const int s = c->buscarSistema(u"SNES"_s);
        // Exactly one pattern in each table: a leftover second or third entry from SMC,SFC,FIG
        // would fail here.
        EXPECT_EQ(c->patrones(s), QStringList{u"*.SFC"_s});
    }
    // Gives back the typed form: upper case, without "*.", comma-joined in file order.
    EXPECT_EQ(kv::textoExtensiones(base, base.buscarSistema(u"NES"_s)), u"ZIP,NES"_s);
}

TEST_F(BaseSistemasArchivos, AddressesFollowTheMasterWhereConfigured)
{
    expectDone(kv::CambiaWEB1(folder.path(), base, catalogo, u"NES"_s, u" http://nes.new "_s),
               kv::Operacion::Hecha, true);
    // An empty address writes a bare WEB1=. Arcade is not configured, so only the master changes.
    expectDone(kv::CambiaWEB1(folder.path(), base, catalogo, u"Arcade"_s, QString()), kv::Operacion::Hecha,
               false);
    expectDone(kv::CambiaWEB2(folder.path(), base, catalogo, u"NES"_s, u"Mednafen"_s, u"http://m.new"_s),
               kv::Operacion::Hecha, true);
    // Configured in no catalogue system (FCEUX), or under another system only (Mednafen of SNES).
    expectDone(kv::CambiaWEB2(folder.path(), base, catalogo, u"NES"_s, u"FCEUX"_s, u"http://f"_s),
               kv::Operacion::Hecha, false);
    expectDone(kv::CambiaWEB2(folder.path(), base, catalogo, u"SNES"_s, u"Mednafen"_s, u"http://s"_s),
               kv::Operacion::Hecha, false);

    QStringList expectedSye = kSye;
    expectedSye[at(kSye, u"WEB1=http://nes"_s)] = u"WEB1=http://nes.new"_s;
    expectedSye[at(kSye, u"WEB1=http://arcade"_s)] = u"WEB1="_s;
    expectedSye[at(kSye, u"WEB2=http://mednafen"_s)] = u"WEB2=http://m.new"_s;
    // An emulator's WEB2 is the line right after its "+" line.
    expectedSye[at(kSye, u"+FCEUX"_s) + 1] = u"WEB2=http://f"_s;
    expectedSye[at(kSye, u"+Mednafen"_s, at(kSye, u"-SNES"_s)) + 1] = u"WEB2=http://s"_s;
    EXPECT_EQ(sye(), expectedSye);
    QStringList expectedEmu = kEmu;
    expectedEmu[at(kEmu, u"WEB1=http://nes"_s)] = u"WEB1=http://nes.new"_s;
    expectedEmu[at(kEmu, u"WEB2=http://mednafen"_s)] = u"WEB2=http://m.new"_s;
    EXPECT_EQ(emu(), expectedEmu);

    load();
    EXPECT_EQ(base.sistema(base.buscarSistema(u"NES"_s)).WEB1, u"http://nes.new"_s);
    EXPECT_EQ(base.emulador(base.buscarSistema(u"NES"_s), 2).WEB2, u"http://m.new"_s);
}

TEST_F(BaseSistemasArchivos, AFailedSecondWriteLeavesEveryFileAsItWas)
{
    const struct {
        const char *readOnly;
        std::function<kv::Result<kv::ResultadoBase>()> run;
    } cases[] = {
        {"Kaveli.rom", [&] { return kv::NuevoSistema(folder.path(), base, u"Lynx"_s); }},
        {"Kaveli.sye", [&] { return kv::QuitaSistema(folder.path(), catalogo, u"Arcade"_s); }},
        {"Kaveli.emu",
         [&] { return kv::CambiaExtensiones(folder.path(), base, catalogo, u"NES"_s, u"NES"_s); }},
        {"Kaveli.emu",
         [&] { return kv::CambiaWEB1(folder.path(), base, catalogo, u"NES"_s, u"http://x"_s); }},
        {"Kaveli.emu",
         [&] {
             return kv::CambiaWEB2(folder.path(), base, catalogo, u"NES"_s, u"Mednafen"_s, u"http://x"_s);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.readOnly);
        const QByteArray path = QFile::encodeName(folder.file(QString::fromLatin1(c.readOnly)));
        // Only the named file is made read-only, so the operation's earlier write can succeed and
        // its later one fails.
        ASSERT_EQ(::chmod(path.constData(), 0444), 0);
        const kv::Result<kv::ResultadoBase> r = c.run();
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.failure().number, kv::err::PermissionDenied);
        // Permissions are restored before the next case, so it starts with every file writable.
        ASSERT_EQ(::chmod(path.constData(), 0644), 0);
        // The file that stayed writable also keeps its original bytes, and no Kaveli.tmp remains.
        expectFilesUntouched();
    }
}

TEST_F(BaseSistemasArchivos, AFileOutOfLayoutIsReportedAndLeftAlone)
{
    // NES of the catalogue has lost its WEB1 line: the master is not changed alone either.
    QStringList emuWithoutWeb1 = kEmu;
    // Index 1 is the NES WEB1 line of the catalogue.
    emuWithoutWeb1.removeAt(1);
    // base and catalogo still hold the tables loaded in SetUp; only the file on disk changed.
    folder.write(u"Kaveli.emu"_s, emuWithoutWeb1);
    const kv::Result<kv::ResultadoBase> r =
        kv::CambiaWEB1(folder.path(), base, catalogo, u"NES"_s, u"http://x"_s);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.failure().number, kv::err::InputPastEnd);
    // The master, whose own layout is intact, keeps its bytes as well.
    EXPECT_EQ(folder.bytes(u"Kaveli.sye"_s), crlf(kSye));
    EXPECT_EQ(folder.bytes(u"Kaveli.emu"_s), crlf(emuWithoutWeb1));
}

TEST(BaseSistemasLineas, BrokenLayoutsFailInsteadOfReachingIntoANeighbour)
{
    QStringList noSeparator = kSye;
    // The search starts at -NES, so the separator removed is the one closing NES, and the NES
    // block runs into SNES.
    noSeparator.removeAt(at(kSye, kSep, at(kSye, u"-NES"_s)));
    QStringList noWeb1 = kSye;
    noWeb1.removeAt(at(kSye, u"WEB1=http://nes"_s));
    // WEB1 is put back at the "'" that follows the NES extensions, so it comes after them.
    QStringList web1AfterExtensions =
        with(noWeb1, at(noWeb1, u"'"_s, at(noWeb1, u"-NES"_s)), 0, {u"WEB1=http://nes"_s});
    QStringList noQuote = kSye;
    noQuote.removeAt(at(kSye, u"'"_s, at(kSye, u"-NES"_s)));
    QStringList fceuxWithoutWeb2 = kSye;
    // Leaves +FCEUX followed directly by +Mednafen.
    fceuxWithoutWeb2.removeAt(at(kSye, u"+FCEUX"_s) + 1);

    using Change = std::function<kv::Result<QStringList>(const QStringList &)>;
    // The line functions take the master as a list and return the changed list or a failure, with
    // no files involved.
    const Change newEmulator = [](const QStringList &l) {
        return kv::lineasConEmuladorNuevo(l, u"NES"_s, u"X"_s);
    };
    const Change extensions = [](const QStringList &l) {
        return kv::lineasConExtensiones(l, u"NES"_s, {u"*.X"_s});
    };
    const Change web1 = [](const QStringList &l) { return kv::lineasConWEB1(l, u"NES"_s, u"x"_s); };
    const Change removeFceux = [](const QStringList &l) {
        return kv::lineasSinEmuladorBase(l, u"NES"_s, u"FCEUX"_s);
    };
    const Change web2Fceux = [](const QStringList &l) {
        return kv::lineasConWEB2(l, u"NES"_s, u"FCEUX"_s, u"x"_s);
    };
    const struct {
        const char *what;
        QStringList lines;
        Change change;
    } cases[] = {
        {"new emulator, no separator", noSeparator, newEmulator},
        {"new emulator, no system", kSye,
         [](const QStringList &l) { return kv::lineasConEmuladorNuevo(l, u"nes"_s, u"X"_s); }},
        {"extensions, no WEB1", noWeb1, extensions},
        {"extensions, WEB1 after them", web1AfterExtensions, extensions},
        {"extensions, no \"'\" before the emulators", noQuote, extensions},
        {"WEB1, none in the block", noWeb1, web1},
        {"WEB1, after the extensions", web1AfterExtensions, web1},
        {"removal, no WEB2 before the next emulator", fceuxWithoutWeb2, removeFceux},
        {"WEB2, none before the next emulator", fceuxWithoutWeb2, web2Fceux},
        {"WEB2, emulator of another system", kSye,
         [](const QStringList &l) { return kv::lineasConWEB2(l, u"Arcade"_s, u"FCEUX"_s, u"x"_s); }},
    };
    // Each broken layout must give InputPastEnd instead of editing lines of a neighbouring block.
    // The lower-case nes case shows these functions match the system name with its exact capitals.
    for (const auto &c : cases) {
        const kv::Result<QStringList> r = c.change(c.lines);
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.failure().number, kv::err::InputPastEnd) << c.what;
    }

    // Without an end line a new system still gets its block, at the end.
    const QStringList noEnd = kSye.first(kSye.size() - 1);
    // With [Fin] missing, the block is appended after the last line.
    EXPECT_EQ(kv::lineasConSistemaNuevo(noEnd, u"Lynx"_s),
              (noEnd + QStringList{u"-Lynx"_s, u"WEB1="_s, u"*.ZIP"_s, u"'"_s, kSep}));
}

TEST(BaseSistemasLineas, ExtensionText)
{
    QString many;
    // 160 items, E0 to E159, each followed by a comma.
    for (int i = 0; i < 160; ++i)
        many += u"E"_s + QString::number(i) + u',';
    const struct {
        QString text;
        QStringList expected;
    } cases[] = {
        {u"zip, nes"_s, {u"*.ZIP"_s, u"*.NES"_s}},
        {u" gba "_s, {u"*.GBA"_s}},
        {u"zip,,nes"_s, {u"*.ZIP"_s}},
        {u"zip, ,nes"_s, {u"*.ZIP"_s}},
        {u",zip"_s, {}},
        {QString(), {}},
    };
    // An empty item ends the list: zip,,nes and zip, ,nes keep ZIP only, and ,zip gives nothing.
    for (const auto &c : cases)
        EXPECT_EQ(kv::lineasExtensiones(c.text), c.expected) << c.text.toStdString();

    const QStringList capped = kv::lineasExtensiones(many);
    // Together these checks show that the first kExtensiones items are kept in order, ending at
    // E150, and the rest are dropped.
    ASSERT_EQ(capped.size(), kv::Catalogo::kExtensiones);
    EXPECT_EQ(capped.last(), u"*.E150"_s);
}
