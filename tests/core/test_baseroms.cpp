/*
 * Tests of the ROM database file: a parameters block of game, system, emulator and parameter
 * records opened by a header line, then one section per system of name and description records,
 * each closed by a "'" line, and an "[Fin]" end marker. They cover loading a section, lookups by
 * name and zip file, reading and rewriting parameters, descriptions and sections, file operations,
 * and quoting. They also check the refusal of text the format cannot hold. Most cases work on line
 * lists and compare whole results; the file tests compare the bytes written with CRLF line ends.
 */
#include "core/base/textfile.h"
#include "core/roms/baseroms.h"
#include "core/settings/textos.h"
#include "support/programfolder.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Systems Arcade and Atari 2600, one game described in each, parameters for the Arcade one.
const QStringList kExample{
    u"Parametros especificos"_s,
    u"COHETE,Arcade,Emulador A,-nosound"_s,
    u"'"_s,
    u"Arcade"_s,
    u"COHETE,\"Cohete espacial (1985)\""_s,
    u"'"_s,
    u"Atari 2600"_s,
    u"TORRE.BIN,\"La torre\""_s,
    u"'"_s,
    u"[Fin]"_s,
};

// Inserting in reverse at the same index keeps the inserted lines in their order: at 1 with {a,
// b}, b goes in first and a then lands before it.
QStringList withLines(QStringList lines, qsizetype at, const QStringList &inserted)
{
    for (qsizetype i = inserted.size() - 1; i >= 0; --i)
        lines.insert(at, inserted.at(i));
    return lines;
}

}  // namespace

TEST(BaseRoms, LoadsTheSectionOfTheSystem)
{
    kv::BaseRoms b;
    b.CargarSeccion(kExample, u"Atari 2600"_s);
    ASSERT_EQ(b.registros().size(), 1);
    EXPECT_EQ(b.registros().at(0).Nombre, u"TORRE.BIN"_s);
    EXPECT_EQ(b.registros().at(0).Descripcion, u"La torre"_s);

    b.CargarSeccion(kExample, u"arcade"_s);  // headers are compared exactly
    EXPECT_TRUE(b.registros().isEmpty());
    b.CargarSeccion(kExample, u"Lynx"_s);
    EXPECT_TRUE(b.registros().isEmpty());
    b.CargarSeccion({u"Lynx"_s, u"A,\"a\""_s}, u"Lynx"_s);  // no closing line: to the end
    EXPECT_EQ(b.registros().size(), 1);
}

TEST(BaseRoms, LookupsByNameTakeTheFirstMatch)
{
    kv::BaseRoms b;
    b.CargarSeccion({u"S"_s, u"COHETE,\"Same\""_s, u"cohete,\"Other\""_s, u"TORRE,\"Same\""_s,
                     u"MAZE.BIN,\"\""_s, u"'"_s},
                    u"S"_s);
    EXPECT_EQ(b.primeroPorNombre(u"Cohete"_s), 0);
    // A zip lookup matches the name plus ".zip" without regard to case; the bare name matches
    // nothing.
    EXPECT_EQ(b.primeroPorArchivoZip(u"cohete.zip"_s), 0);
    EXPECT_EQ(b.primeroPorArchivoZip(u"cohete"_s), -1);
    // Index 1, the lower-case duplicate of COHETE, is never returned: the first match wins.
    EXPECT_EQ(b.primeroPorArchivoZip(u"torre.Zip"_s), 2);
    EXPECT_EQ(b.primeroPorNombre(u"maze.bin"_s), 3);
    EXPECT_EQ(b.registros().at(3).Descripcion, QString());
}

TEST(BaseRoms, AnEmptyNameHidesEveryRecordAfterIt)
{
    kv::BaseRoms b;
    // Three records are kept, but the empty name at index 1 ends the visible ones, so only the
    // first counts and B is not found.
    b.CargarSeccion({u"S"_s, u"A,\"first\""_s, u",\"nameless\""_s, u"B,\"hidden\""_s, u"'"_s}, u"S"_s);
    EXPECT_EQ(b.registros().size(), 3);
    EXPECT_EQ(b.numVisibles(), 1);
    EXPECT_EQ(b.primeroPorNombre(u"B"_s), -1);
}

// The old table held 6,666 records: the rest showed without their descriptions.
TEST(BaseRoms, KeepsEveryRecordOfALargeSection)
{
    QStringList lines{u"S"_s};
    for (int i = 0; i < 40000; ++i)
        lines << u"G"_s + QString::number(i) + u",\"d"_s + QString::number(i) + u'"';
    lines << u"'"_s;
    kv::BaseRoms b;
    b.CargarSeccion(lines, u"S"_s);
    EXPECT_EQ(b.registros().size(), 40000);
    EXPECT_EQ(b.numVisibles(), 40000);
    // Index 6666 is the first record past the old table's limit, and it is found with its
    // position.
    EXPECT_EQ(b.primeroPorNombre(u"g6666"_s), 6666);
    EXPECT_EQ(b.primeroPorArchivoZip(u"g39999.zip"_s), 39999);
}

TEST(BaseRoms, FromTheFileReadsAgainOnlyWhatChanged)
{
    ProgramFolder folder;
    folder.write(u"Kaveli.rom"_s, kExample);
    kv::BaseRoms b;
    ASSERT_TRUE(b.cargarDeArchivo(folder.path(), u"Arcade"_s).ok());
    EXPECT_EQ(b.primeroPorNombre(u"cohete"_s), 0);
    // A rewrite (through Kaveli.tmp, as every rewrite goes) is seen at once, even at the same size.
    QStringList cambiado = kExample;
    // "especial" and "espacial" have the same length, so the rewritten file keeps its size.
    cambiado[4] = u"COHETE,\"Cohete especial (1985)\""_s;
    ASSERT_TRUE(kv::rewriteTextFile(folder.file(u"Kaveli.rom"_s), cambiado).ok());
    ASSERT_TRUE(b.cargarDeArchivo(folder.path(), u"Arcade"_s).ok());
    EXPECT_EQ(b.registros().at(0).Descripcion, u"Cohete especial (1985)"_s);
    // Another system is another section.
    ASSERT_TRUE(b.cargarDeArchivo(folder.path(), u"Atari 2600"_s).ok());
    EXPECT_EQ(b.primeroPorNombre(u"torre.bin"_s), 0);
    EXPECT_EQ(b.primeroPorNombre(u"cohete"_s), -1);
    // Records given as lines are never taken for the file's.
    b.CargarSeccion(kExample, u"Arcade"_s);
    ASSERT_TRUE(b.cargarDeArchivo(folder.path(), u"Atari 2600"_s).ok());
    EXPECT_EQ(b.primeroPorNombre(u"torre.bin"_s), 0);
    // A file that cannot be read leaves nothing behind.
    QFile::remove(folder.file(u"Kaveli.rom"_s));
    EXPECT_FALSE(b.cargarDeArchivo(folder.path(), u"Atari 2600"_s).ok());
    EXPECT_TRUE(b.registros().isEmpty());
}

TEST(Parameters, LookupMatchesGameSystemAndEmulator)
{
    // The game, the system and the emulator are all matched without regard to case.
    EXPECT_EQ(kv::LeerParametrosEmulador(kExample, u"cohete"_s, u"ARCADE"_s, u"emulador a"_s), u"-nosound"_s);
    EXPECT_EQ(kv::LeerParametrosEmulador(kExample, u"cohete"_s, u"Arcade"_s, u"Emulador B"_s), QString());
    // Records after the closing line are not part of the block.
    EXPECT_EQ(kv::LeerParametrosEmulador(withLines(kExample, 3, {u"LATE,Arcade,E,-x"_s}), u"late"_s,
                                         u"Arcade"_s, u"E"_s),
              QString());
    // The list opens with a system name, not the parameters header, so the record is not read as a
    // parameter.
    EXPECT_EQ(kv::LeerParametrosEmulador({u"Arcade"_s, u"A,S,E,\"b\""_s}, u"A"_s, u"S"_s, u"E"_s), QString());
}

TEST(Parameters, NewRecordGoesRightAfterTheHeader)
{
    // A blank line before the Atari 2600 section shows that the new record goes at index 1, right
    // after the header, and that other lines are untouched.
    const QStringList withBlank = withLines(kExample, 6, {QString()});
    EXPECT_EQ(
        kv::lineasConParametros(withBlank, u"TORRE.BIN"_s, u"Atari 2600"_s, u"Stella"_s, QString(), u"-fs"_s),
        withLines(withBlank, 1, {u"TORRE.BIN,Atari 2600,Stella,-fs"_s}));
    // When the old and new parameters are equal, the lines come back unchanged.
    EXPECT_EQ(kv::lineasConParametros(kExample, u"X"_s, u"S"_s, u"E"_s, u"-a"_s, u"-a"_s), kExample);
}

TEST(Parameters, ChangingReplacesEveryRecordOfTheGame)
{
    QStringList lines{u"Parametros especificos -- free text"_s,
                      u"COHETE,Arcade,Emulador A,-a"_s,
                      u" other , Arcade , E , \"-q\""_s,
                      u"B,S,E,\"-x,-y\""_s,
                      u"C,S,E,-z,fifth"_s,
                      QString(),
                      u"cohete,Arcade,Emulador B,-b"_s,
                      u"'"_s,
                      u"Arcade"_s,
                      u"'"_s,
                      QString(),
                      u"[Fin]"_s};
    // Both Arcade records of the game are replaced, whatever their case or emulator, and they take
    // the new spelling and value; the blank lines at 5 and 10 are dropped.
    const QStringList changed =
        kv::lineasConParametros(lines, u"Cohete"_s, u"Arcade"_s, u"Emulador A"_s, u"-a"_s, u"-c"_s);
    EXPECT_EQ(changed,
              (QStringList{u"Parametros especificos -- free text"_s, u"Cohete,Arcade,Emulador A,-c"_s,
                           u" other , Arcade , E , \"-q\""_s, u"B,S,E,\"-x,-y\""_s, u"C,S,E,-z,fifth"_s,
                           u"Cohete,Arcade,Emulador A,-c"_s, u"'"_s, u"Arcade"_s, u"'"_s, u"[Fin]"_s}));
    const QStringList cleared =
        kv::lineasConParametros(lines, u"COHETE"_s, u"Arcade"_s, u"Emulador A"_s, u"-a"_s, QString());
    // Other games' records come back exactly as they were, quotes and extra fields included.
    EXPECT_EQ(cleared, (QStringList{u"Parametros especificos -- free text"_s,
                                    u" other , Arcade , E , \"-q\""_s, u"B,S,E,\"-x,-y\""_s,
                                    u"C,S,E,-z,fifth"_s, u"'"_s, u"Arcade"_s, u"'"_s, u"[Fin]"_s}));
}

TEST(Descriptions, ReplacingADescribedEntryStaysInsideItsSection)
{
    // The same description appears in another section, in a commented line, and in another game of
    // the same section: only the TORRE.BIN record may change.
    const QStringList lines{u"Parametros especificos"_s,
                            u"'"_s,
                            u"Lynx"_s,
                            u"TORRE,\"La torre\""_s,
                            u"'"_s,
                            u"Atari 2600"_s,
                            u"'comment,\"La torre\""_s,
                            u"TORRE.BIN,\"La torre\""_s,
                            u"OTRA.BIN,\"La torre\""_s,
                            u"'"_s,
                            u"[Fin]"_s};
    QStringList expected = lines;
    expected[7] = u"TORRE.BIN,\"Torre alta\""_s;
    EXPECT_EQ(kv::lineasConDescripcion(lines, u"Atari 2600"_s, u"La torre"_s, u"torre.bin"_s, u"Torre alta"_s,
                                       kv::TipoEmulador(u'0')),
              expected);
    // Writing the same description again changes nothing.
    EXPECT_EQ(kv::lineasConDescripcion(lines, u"Atari 2600"_s, u"La torre"_s, u"TORRE.BIN"_s, u"La torre"_s,
                                       kv::TipoEmulador(u'0')),
              lines);
}

TEST(Descriptions, ANameEntryGetsANewRecordByKind)
{
    // Kinds 0 and 6 key the record by the whole file name; kinds 2 and 8 key it by the name
    // without its extension; all keys are in capitals.
    const struct {
        QChar kind;
        const char16_t *record;
    } cases[] = {{u'0', u"COHETE.ZIP,\"Rocket\""},
                 {u'6', u"COHETE.ZIP,\"Rocket\""},
                 {u'2', u"COHETE,\"Rocket\""},
                 {u'8', u"COHETE,\"Rocket\""}};
    for (const auto &c : cases) {
        EXPECT_EQ(kv::lineasConDescripcion(kExample, u"Arcade"_s, u"cohete.zip"_s, QString(), u"Rocket"_s,
                                           kv::TipoEmulador(c.kind)),
                  withLines(kExample, 4, {QString::fromUtf16(c.record)}));
    }
    EXPECT_EQ(kv::lineasConDescripcion(kExample, u"Arcade"_s, u"pacman.7z"_s, QString(), u"Pac"_s,
                                       kv::TipoEmulador(u'2')),
              withLines(kExample, 4, {u"PACMAN,\"Pac\""_s}));
    // A system with no section gets no record, and the lines are unchanged.
    EXPECT_EQ(
        kv::lineasConDescripcion(kExample, u"Lynx"_s, u"a.lnx"_s, QString(), u"A"_s, kv::TipoEmulador(u'0')),
        kExample);
}

TEST(Sections, AddedBeforeTheEndMarkerAndRemovedWithTheirParameters)
{
    // kExample's end marker is at index 9, so the new header and its closing line go in right
    // before it.
    EXPECT_EQ(kv::lineasConSeccionNueva(kExample, u"Lynx"_s), withLines(kExample, 9, {u"Lynx"_s, u"'"_s}));

    const QStringList lines = withLines(kExample, 2, {u"TORRE.BIN,atari 2600,Stella,-x"_s, QString()});
    // Removing a section also removes its system's parameter records, matched without regard to
    // case, and the blank line after them.
    EXPECT_EQ(kv::lineasSinSeccion(lines, u"Atari 2600"_s),
              (QStringList{u"Parametros especificos"_s, u"COHETE,Arcade,Emulador A,-nosound"_s, u"'"_s,
                           u"Arcade"_s, u"COHETE,\"Cohete espacial (1985)\""_s, u"'"_s, u"[Fin]"_s}));
}

TEST(RomFile, OperationsRewriteTheFileAndReportAMissingOne)
{
    ProgramFolder folder;
    folder.write(u"Kaveli.rom"_s, kExample);
    ASSERT_TRUE(kv::AnadirSeccion(folder.path(), u"Lynx"_s).ok());
    ASSERT_TRUE(kv::GrabarDescripcion(folder.path(), u"Lynx"_s, u"gates.lnx"_s, QString(), u"Gates"_s,
                                      kv::TipoEmulador(u'0'))
                    .ok());
    ASSERT_TRUE(
        kv::GrabarParametros(folder.path(), u"GATES.LNX"_s, u"Lynx"_s, u"Handy"_s, QString(), u"-z"_s).ok());
    ASSERT_TRUE(kv::QuitarSeccion(folder.path(), u"Arcade"_s).ok());
    EXPECT_EQ(
        folder.bytes(u"Kaveli.rom"_s),
        crlf({u"Parametros especificos"_s, u"GATES.LNX,Lynx,Handy,-z"_s, u"'"_s, u"Atari 2600"_s,
              u"TORRE.BIN,\"La torre\""_s, u"'"_s, u"Lynx"_s, u"GATES.LNX,\"Gates\""_s, u"'"_s, u"[Fin]"_s}));
    // The rewrites leave no temporary file behind.
    EXPECT_FALSE(folder.exists(u"Kaveli.tmp"_s));
    const auto lines = kv::leerArchivoRoms(folder.path());
    ASSERT_TRUE(lines.ok());
    EXPECT_EQ(kv::LeerParametrosEmulador(lines.value(), u"gates.lnx"_s, u"Lynx"_s, u"Handy"_s), u"-z"_s);

    ProgramFolder empty;
    // With no ROM file, the operation fails as file-not-found and creates no file.
    EXPECT_EQ(kv::AnadirSeccion(empty.path(), u"Lynx"_s).failure().number, kv::err::FileNotFound);
    EXPECT_FALSE(empty.exists(u"Kaveli.rom"_s));
}

TEST(Descriptions, TheRecordRewrittenIsTheEntrysOwnEvenWhenAnotherSharesItsText)
{
    const QStringList lines{u"Parametros especificos"_s, u"'"_s, u"NES"_s,  u"COHETE.NES,\"Same\""_s,
                            u"PINBALL.NES,\"Same\""_s,   u"'"_s, u"[Fin]"_s};
    QStringList expected = lines;
    expected[4] = u"PINBALL.NES,\"Pinball\""_s;
    EXPECT_EQ(kv::lineasConDescripcion(lines, u"NES"_s, u"Same"_s, u"pinball.nes"_s, u"Pinball"_s,
                                       kv::TipoEmulador(u'0')),
              expected);
}

TEST(Sections, OnlyTheLinesThatOpenASectionAreHeaders)
{
    // Names that match a line of another kind, as a catalogue edited by hand may hold them:
    // none is a section, so removing it changes nothing and its descriptions are none.
    const QStringList lines = withLines(kExample, 4, {u"TORRE.BIN"_s});
    for (const QString &name :
         {u"'"_s, u"Parametros especificos"_s, u"[Fin]"_s, u"TORRE.BIN"_s,
          u"COHETE,Arcade,Emulador A,-nosound"_s, u"COHETE,\"Cohete espacial (1985)\""_s}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(kv::lineasSinSeccion(lines, name), lines);
        kv::BaseRoms b;
        b.CargarSeccion(lines, name);
        EXPECT_TRUE(b.registros().isEmpty());
        EXPECT_EQ(
            kv::lineasConDescripcion(lines, name, u"x.bin"_s, QString(), u"X"_s, kv::TipoEmulador(u'0')),
            lines);
    }

    // A section whose header begins with "[" is taken for the end marker: the next one still
    // goes in once, right before it, and comes out again alone.
    const QStringList withBracket = withLines(kExample, 9, {u"[X"_s, u"'"_s});
    const QStringList added = kv::lineasConSeccionNueva(withBracket, u"Lynx"_s);
    EXPECT_EQ(added, withLines(withBracket, 9, {u"Lynx"_s, u"'"_s}));
    EXPECT_EQ(kv::lineasSinSeccion(added, u"Lynx"_s), withBracket);
}

TEST(Records, FieldsThatWouldReadAsSomethingElseAreQuotedAndReadBackWhole)
{
    const struct {
        QString archivo, record;
    } rows[] = {
        {u"Legend of Zelda, The (U).nes"_s, u"\"LEGEND OF ZELDA, THE (U).NES\",\"Zelda\""_s},
        {u"[BIOS] Famicom.nes"_s, u"\"[BIOS] FAMICOM.NES\",\"Zelda\""_s},
        {u"'88 Games.nes"_s, u"\"'88 GAMES.NES\",\"Zelda\""_s},
        {u"Parametros.nes"_s, u"\"PARAMETROS.NES\",\"Zelda\""_s},
        {u" blank.nes"_s, u"\" BLANK.NES\",\"Zelda\""_s},
        {u"!plain.nes"_s, u"!PLAIN.NES,\"Zelda\""_s},  // no quotes where none are needed
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.archivo.toStdString());
        QStringList lines = kv::lineasConDescripcion(kExample, u"Arcade"_s, r.archivo, QString(), u"Zelda"_s,
                                                     kv::TipoEmulador(u'0'));
        EXPECT_EQ(lines, withLines(kExample, 4, {r.record}));
        lines = kv::lineasConSeccionNueva(lines, u"Lynx"_s);
        kv::BaseRoms b;
        b.CargarSeccion(lines, u"Arcade"_s);
        // The new record is the first of the two Arcade records.
        ASSERT_EQ(b.registros().size(), 2);
        EXPECT_EQ(b.primeroPorNombre(r.archivo), 0);
        // Described again, the same record changes.
        const QString nombre = b.registros().at(0).Nombre;
        lines = kv::lineasConDescripcion(lines, u"Arcade"_s, u"Zelda"_s, nombre, u"Zelda II"_s,
                                         kv::TipoEmulador(u'0'));
        b.CargarSeccion(lines, u"Arcade"_s);
        EXPECT_EQ(b.registros().at(0).Descripcion, u"Zelda II"_s);
        // Its parameters, with a comma of their own, are read back whole.
        lines = kv::lineasConParametros(lines, nombre, u"Arcade"_s, u"E, the first"_s, QString(), u"-a,b"_s);
        EXPECT_EQ(kv::LeerParametrosEmulador(lines, nombre, u"Arcade"_s, u"E, the first"_s), u"-a,b"_s);
        // Removing the Lynx section still leaves exactly one end marker.
        EXPECT_EQ(kv::lineasSinSeccion(lines, u"Lynx"_s).count(u"[Fin]"_s), 1);
    }
}

TEST(Records, WhatTheFormatCannotHoldIsRefusedAndNothingIsWritten)
{
    using kv::Texto;
    const struct {
        QString clave, texto;
        std::optional<Texto> motivo;
    } rows[] = {
        {u"COHETE.NES"_s, u"Cohete, the game"_s, std::nullopt},
        {u"COHETE.NES"_s, u"Say \"hi\" now"_s, Texto::Msg_NoComillas1},
        {u"SAY \"HI\".NES"_s, QString(), Texto::Msg_NoGuardNombre1},
        {u"TAB\tNAME.NES"_s, QString(), Texto::Msg_NoGuardNombre1},
        {u"'"_s, QString(), Texto::Msg_NoGuardNombre1},
    };
    ProgramFolder folder;
    folder.write(u"Kaveli.rom"_s, kExample);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.clave.toStdString() + " / " + r.texto.toStdString());
        EXPECT_EQ(kv::motivoNoGuardable(r.clave, r.texto), r.motivo);
        if (!r.motivo)
            continue;
        EXPECT_FALSE(
            kv::GrabarParametros(folder.path(), r.clave, u"Arcade"_s, u"E"_s, {}, r.texto + u"x"_s).ok());
        EXPECT_FALSE(kv::GrabarDescripcion(folder.path(), u"Arcade"_s, u"entry"_s, r.clave, r.texto + u"x"_s,
                                           kv::TipoEmulador(u'0'))
                         .ok());
        // Every refused write leaves the file byte for byte as it was.
        EXPECT_EQ(folder.bytes(u"Kaveli.rom"_s), crlf(kExample));
    }
    // A zip named ".zip" has no name to be its key: an empty one would hide every record after it.
    EXPECT_EQ(kv::motivoNoGuardable(kv::claveRegistro(u".zip"_s, kv::TipoEmulador(u'3')), {}),
              Texto::Msg_NoGuardNombre1);
    EXPECT_FALSE(kv::GrabarDescripcion(folder.path(), u"Arcade"_s, u".zip"_s, QString(), u"Z"_s,
                                       kv::TipoEmulador(u'3'))
                     .ok());
    EXPECT_EQ(folder.bytes(u"Kaveli.rom"_s), crlf(kExample));
}

TEST(Records, TypedTextLosesItsControlCharactersAndNothingElseDoes)
{
    ProgramFolder folder;
    const QStringList lines = withLines(kExample, 1, {u"OTHER.BIN,Atari 2600,Stella,-a\t-b"_s});
    folder.write(u"Kaveli.rom"_s, lines);
    ASSERT_TRUE(kv::GrabarDescripcion(folder.path(), u"Atari 2600"_s, u"La torre"_s, u"TORRE.BIN"_s,
                                      u"Torre\tII\n"_s, kv::TipoEmulador(u'0'))
                    .ok());
    QStringList expected = lines;
    // The tab and the newline in the typed description both become spaces, while the tab in the
    // other game's stored parameters stays.
    expected[8] = u"TORRE.BIN,\"Torre II \""_s;
    EXPECT_EQ(folder.bytes(u"Kaveli.rom"_s), crlf(expected));
}
