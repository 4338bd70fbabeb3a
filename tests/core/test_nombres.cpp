/*
 * Tests importing game descriptions from lists into a section of Kaveli.rom: an emulator's machine
 * list in XML, a datafile, a gamelist, and a semicolon romlist, plus the streaming reader
 * LectorNombres beneath them. The Importacion fixture writes a Kaveli.rom with an empty Arcade
 * section and creates the roms/ folder. importar() writes a list to disk and imports it with the
 * request from peticion(), and seccion() reads back the Arcade records, sorted. Parameterised
 * suites cover the formats, refusals (which must leave the file untouched), inputs built to
 * outgrow the reader's token bound, and encodings fed in small pieces. The remaining tests cover
 * CRC matching, keeping versus replacing, progress, cancelling, very large sections and reading
 * from a running program.
 */
#include "core/base/textfile.h"
#include "core/roms/lectornombres.h"
#include "core/roms/nombres.h"
#include "core/settings/textos.h"
#include "support/programfolder.h"
#include "support/zips.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A Kaveli.rom with three sections, each a header line closed by "'", followed by "[Fin]". Arcade
// starts empty and is the section the imports write.
const QStringList kRomInicial{
    u"Parametros especificos"_s, u"'"_s, u"Arcade"_s, u"'"_s, u"NES"_s, u"'"_s, u"[Fin]"_s};

// MAME's own output begins with an internal DTD; its declarations must not make it refused.
const QByteArray kMame = R"xml(<?xml version="1.0"?>
<!DOCTYPE mame [
<!ELEMENT mame (machine+)>
	<!ATTLIST mame build CDATA #IMPLIED>
<!ELEMENT machine (description, year?, rom*)>
	<!ATTLIST machine name CDATA #REQUIRED>
	<!ATTLIST machine isbios (yes|no) "no">
]>
<mame build="0.251">
	<machine name="pacman" sourcefile="pacman/pacman.cpp">
		<description>Pac-Man (Midway)</description>
		<year>1980</year>
		<rom name="pacman.6e" size="4096" crc="c1e6ab10" sha1="e87e059c5be45753f7e9f33dff851f16d6751181"/>
		<input players="2"><control type="joy"/></input>
	</machine>
	<machine name="neogeo" isbios="yes"><description>Neo-Geo MV-6F</description></machine>
	<machine name="z80" isdevice="yes" runnable="no"><description>Zilog Z80</description></machine>
	<machine name="sf2"><description>Street Fighter II: The "World Warrior"</description></machine>
	<machine name="absent"><description>Not in the folder</description></machine>
</mame>
)xml";

// A datafile whose DOCTYPE names an outside DTD. The Tetris description breaks across a line,
// which the DatZips case expects to be read as a blank.
const QByteArray kDat = R"xml(<?xml version="1.0"?>
<!DOCTYPE datafile PUBLIC "-//Logiqx//DTD ROM Management Datafile//EN" "http://www.logiqx.com/Dats/datafile.dtd">
<datafile>
	<header><name>Nintendo - NES</name><description>Nintendo - NES</description></header>
	<game name="Super Mario Bros. (World)">
		<description>Super Mario Bros. (World)</description>
		<rom name="Super Mario Bros. (World).nes" size="40976" crc="3337ec46"/>
	</game>
	<game name="Tetris (USA)"><description>Tetris
(USA)</description><rom name="Tetris (USA).nes" size="3" crc="00000001"/></game>
</datafile>
)xml";

// The games give <path> before or after <name>, with and without "./". The <folder> entry names
// the folder Rpg only for folder kinds, as FolderKindMatchesGameListFoldersAndMameSets shows.
const QByteArray kGameList = R"xml(<?xml version="1.0"?>
<gameList>
	<game><path>./Zelda.nes</path><name>The Legend of Zelda</name><desc>long text</desc></game>
	<game><name>Name first</name><path>metroid.nes</path></game>
	<folder><path>./Rpg</path><name>A folder</name></folder>
</gameList>
)xml";

// Fields are split by ";" after a "#" header, with CRLF line ends, a blank line, and a last line
// with no line end. galaga comes after the blank line and is unterminated, yet it is still
// imported.
const QByteArray kRomList = "#Name;Title;Emulator;CloneOf;Year\r\n"
                            "pacman;Pac-Man;mame;;1980\r\n"
                            "Zelda;Zelda by romlist;nes;;1986\r\n"
                            "\r\n"
                            "galaga;Galaga;mame;;1981";

class Importacion : public ::testing::Test {
protected:
    ProgramFolder prog;
    QString roms;

    // Each test starts from kRomInicial and an empty roms/ folder inside its own ProgramFolder.
    void SetUp() override
    {
        prog.write(u"Kaveli.rom"_s, kRomInicial);
        // Ends in a separator because names are appended to it and it is the scan's folder.
        roms = prog.path() + u"/roms/"_s;
        QDir().mkpath(roms);
    }

    // Writes empty files: most matches go by name, and the CRC tests write their own bytes.
    void juegos(const QStringList &archivos) const
    {
        for (const QString &a : archivos)
            prog.writeBytes(u"roms/"_s + a, {});
    }

    // Plain kind '0' scans "*.*" and every other kind "*.ZIP". Descriptions go to the Arcade
    // section, no filter folders are set, and reemplazar decides whether existing descriptions are
    // overwritten.
    kv::PeticionNombres peticion(QChar tipo, bool reemplazar = false) const
    {
        const QStringList patrones{tipo == u'0' ? u"*.*"_s : u"*.ZIP"_s};
        return {prog.path(), u"Arcade"_s, {kv::TipoEmulador(tipo), roms, patrones, {}}, reemplazar};
    }

    // Writes the list to the file "lista" and imports it, so each call replaces the previous list.
    kv::ResultadoNombres importar(const QByteArray &fuente, QChar tipo, bool reemplazar = false,
                                  const kv::FuncionProgresoNombres &progreso = sigue)
    {
        prog.writeBytes(u"lista"_s, fuente);
        return kv::importarNombresArchivo(peticion(tipo, reemplazar), prog.file(u"lista"_s), progreso);
    }

    // The records of the Arcade section, sorted: the folder's listing order is the file system's.
    QStringList seccion() const
    {
        const QStringList lines = prog.lines(u"Kaveli.rom"_s);
        // indexOf gives -1 when Arcade is missing, which makes the start 0. The slice ends at the
        // first "'" after the header, so an empty section yields an empty list.
        const qsizetype desde = lines.indexOf(u"Arcade"_s) + 1;
        QStringList out = lines.mid(desde, lines.indexOf(u"'"_s, desde) - desde);
        std::sort(out.begin(), out.end());
        return out;
    }

    // A progress callback that never cancels.
    static bool sigue(const kv::ProgresoNombres &) { return true; }
};

// One import case: the kind, the files put in the folder, the list, and the Arcade records it must
// produce.
struct Caso {
    const char *nombre;
    QChar tipo;
    QStringList archivos;
    QByteArray fuente;
    QStringList registros;  // sorted
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const Caso &c, std::ostream *os)
{
    *os << c.nombre;
}

class Formatos : public Importacion, public ::testing::WithParamInterface<Caso> {};

// nombrados must equal the number of records written, and sinFuente the folder's games the list
// does not name. In the Mame case, 5 files and 4 records leave mslug.zip, so sinFuente is 1. A
// machine that is listed but absent from the folder counts toward neither.
TEST_P(Formatos, DescribeTheGamesOfTheFolderThatTheListNames)
{
    const Caso &c = GetParam();
    juegos(c.archivos);
    const auto r = importar(c.fuente, c.tipo);
    ASSERT_TRUE(r.ok()) << r.failure().detail.toStdString();
    EXPECT_EQ(seccion(), c.registros);
    EXPECT_EQ(r.value().nombrados, c.registros.size());
    EXPECT_EQ(r.value().sinFuente, c.archivos.size() - c.registros.size());
}

// Zip kinds key a record by the file name without its extension, in capitals, and match ignoring
// case, so NEOGEO.ZIP is found by neogeo; plain kind 0 keys by the whole name. In DatFiles the
// .zip matches "*.*" but no ROM file name, so it counts as without source. In RomListFiles, Zelda
// names zelda.nes and pacman names a file with no extension.
INSTANTIATE_TEST_SUITE_P(
    Nombres, Formatos,
    ::testing::Values(
        // BIOS and devices say what they are; a double quote becomes a single one.
        Caso{"Mame",
             u'3',
             {u"pacman.zip"_s, u"NEOGEO.ZIP"_s, u"z80.zip"_s, u"sf2.zip"_s, u"mslug.zip"_s},
             kMame,
             {u"NEOGEO,\"Neo-Geo MV-6F (BIOS)\""_s, u"PACMAN,\"Pac-Man (Midway)\""_s,
              u"SF2,\"Street Fighter II: The 'World Warrior'\""_s, u"Z80,\"Zilog Z80 (device)\""_s}},
        // A set's name for zips; a file's name for plain files; a line break is a blank.
        Caso{"DatZips",
             u'2',
             {u"Super Mario Bros. (World).zip"_s, u"tetris (usa).zip"_s},
             kDat,
             {u"SUPER MARIO BROS. (WORLD),\"Super Mario Bros. (World)\""_s,
              u"TETRIS (USA),\"Tetris (USA)\""_s}},
        Caso{"DatFiles",
             u'0',
             {u"Super Mario Bros. (World).nes"_s, u"Super Mario Bros. (World).zip"_s},
             kDat,
             {u"SUPER MARIO BROS. (WORLD).NES,\"Super Mario Bros. (World)\""_s}},
        Caso{"GameList",
             u'0',
             {u"zelda.nes"_s, u"metroid.nes"_s, u"other.nes"_s},
             kGameList,
             {u"METROID.NES,\"Name first\""_s, u"ZELDA.NES,\"The Legend of Zelda\""_s}},
        Caso{"RomListZips",
             u'3',
             {u"pacman.zip"_s, u"galaga.zip"_s, u"mslug.zip"_s},
             kRomList,
             {u"GALAGA,\"Galaga\""_s, u"PACMAN,\"Pac-Man\""_s}},
        Caso{"RomListFiles",
             u'0',
             {u"zelda.nes"_s, u"pacman"_s},
             kRomList,
             {u"PACMAN,\"Pac-Man\""_s, u"ZELDA.NES,\"Zelda by romlist\""_s}}),
    [](const auto &info) { return std::string(info.param.nombre); });

// Folder kind '1' names folders: Rpg by the gamelist's <folder> path and pacman by the machine
// name. The second import leaves the first import's record in place, so the section ends with
// both.
TEST_F(Importacion, FolderKindMatchesGameListFoldersAndMameSets)
{
    QDir().mkpath(roms + u"Rpg"_s);
    QDir().mkpath(roms + u"pacman"_s);
    ASSERT_TRUE(importar(kGameList, u'1').ok());
    ASSERT_TRUE(importar(kMame, u'1').ok());
    EXPECT_EQ(seccion(), (QStringList{u"PACMAN,\"Pac-Man (Midway)\""_s, u"RPG,\"A folder\""_s}));
}

// The DAT gives "By CRC" the bytes' CRC and size 13, and "Wrong size" the same CRC with size 14,
// which never matches. "By name" has a matching ROM name and an unrelated CRC.
TEST_F(Importacion, MatchesByCrcWhereNoNameDoes)
{
    // Pins kv::crc32 to the standard CRC-32 check value of "123456789" before the DAT is built
    // with it.
    EXPECT_EQ(kv::crc32("123456789"), 0xCBF43926u);
    const QByteArray datos = "the cartridge";
    // The CRC in hex without padding, the form written into the crc attributes below.
    const QString crc = QString::number(kv::crc32(datos), 16);
    const QByteArray dat = (u"<datafile>"
                            "<game name=\"By CRC\"><description>By CRC</description>"
                            "<rom name=\"other.bin\" size=\"13\" crc=\""_s +
                            crc +
                            u"\"/></game>"
                            "<game name=\"Wrong size\"><description>Wrong size</description>"
                            "<rom name=\"x\" size=\"14\" crc=\""_s +
                            crc +
                            u"\"/></game>"
                            "<game name=\"By name\"><description>By name</description>"
                            "<rom name=\"named.bin\" size=\"1\" crc=\"0\"/></game>"
                            "</datafile>"_s)
                               .toUtf8();
    // Plain files: the file itself; a name match wins over a CRC that comes first.
    prog.writeBytes(u"roms/renamed.bin"_s, datos);
    // Both files hold the same bytes. named.bin still takes "By name" although "By CRC" comes
    // first in the DAT, while renamed.bin is named only by its CRC.
    prog.writeBytes(u"roms/named.bin"_s, datos);
    ASSERT_TRUE(importar(dat, u'0').ok());
    EXPECT_EQ(seccion(), (QStringList{u"NAMED.BIN,\"By name\""_s, u"RENAMED.BIN,\"By CRC\""_s}));

    // Zips: a member's CRC from the archive's directory.
    prog.write(u"Kaveli.rom"_s, kRomInicial);
    // Clears the folder so the zip expectations are not mixed with the plain files.
    QDir(roms).removeRecursively();
    QDir().mkpath(roms);
    // The directory entry "dir/" sits beside game.bin, yet the zip is still named by game.bin's
    // CRC.
    writeZip(roms + u"renamed.zip"_s, {{u"dir/"_s, {}, {}}, {u"game.bin"_s, datos, {}}});
    // Holds different bytes, so no CRC matches and other.zip counts toward sinFuente.
    writeZip(roms + u"other.zip"_s, {{u"game.bin"_s, "something else", {}}});
    const auto r = importar(dat, u'3');
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(seccion(), (QStringList{u"RENAMED,\"By CRC\""_s}));
    EXPECT_EQ(r.value().sinFuente, 1);
}

// The section holds OTRO and two PACMAN records, and only the first PACMAN is ever changed. When
// keeping, sf2 is named, pacman is kept, mslug has no source, and bad"name is passed over into
// omitidos. When replacing, pacman is named as well and nothing is kept.
TEST_F(Importacion, KeepsOrReplacesExistingDescriptionsAndCountsWhatItPassesOver)
{
    const QStringList antes{
        u"Parametros especificos"_s, u"'"_s, u"Arcade"_s, u"OTRO,\"Other\""_s, u"PACMAN,\"Mine\""_s,
        u"PACMAN,\"Hidden\""_s,      u"'"_s, u"[Fin]"_s};
    juegos({u"pacman.zip"_s, u"sf2.zip"_s, u"mslug.zip"_s, u"bad\"name.zip"_s});
    const QByteArray fuente = "pacman;Pac-Man\nsf2;SF2\nbad\"name;Quoted\n";
    for (const bool reemplazar : {false, true}) {
        // Rewritten on each pass so the replacing pass starts from the same section.
        prog.write(u"Kaveli.rom"_s, antes);
        const auto r = importar(fuente, u'3', reemplazar);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.value().nombrados, reemplazar ? 2 : 1);
        EXPECT_EQ(r.value().conservados, reemplazar ? 0 : 1);
        EXPECT_EQ(r.value().sinFuente, 1);
        EXPECT_EQ(r.value().omitidos, 1);
        // New records go right after the header; a replaced one keeps its line.
        EXPECT_EQ(
            prog.lines(u"Kaveli.rom"_s),
            (QStringList{u"Parametros especificos"_s, u"'"_s, u"Arcade"_s, u"SF2,\"SF2\""_s,
                         u"OTRO,\"Other\""_s, reemplazar ? u"PACMAN,\"Pac-Man\""_s : u"PACMAN,\"Mine\""_s,
                         u"PACMAN,\"Hidden\""_s, u"'"_s, u"[Fin]"_s}));
    }
}

// An empty line or a record without a name hides the records after it from every search, the
// list's among them: the import sees the section as the list does, and never writes over a
// hidden record, replacing or not.
TEST_F(Importacion, RecordsBehindAnEmptyOneAreNeitherKeptNorOverwritten)
{
    juegos({u"pacman.zip"_s});
    // Tried with both an empty line and a nameless record as the gap, each while keeping and while
    // replacing.
    for (const QString &vacio : {QString(), u",\"A note\""_s}) {
        for (const bool reemplazar : {false, true}) {
            SCOPED_TRACE(vacio.toStdString() + (reemplazar ? " replacing" : " keeping"));
            // Builds the file with registros inserted right after the header, ahead of the gap and
            // the hidden PACMAN record.
            const auto seccionCon = [&](const QStringList &registros) {
                return QStringList{u"Parametros especificos"_s, u"'"_s, u"Arcade"_s} + registros +
                       QStringList{vacio, u"PACMAN,\"My own Pac-Man\""_s, u"'"_s, u"[Fin]"_s};
            };
            prog.write(u"Kaveli.rom"_s, seccionCon({}));
            const auto r = importar("pacman;Pac-Man\n", u'3', reemplazar);
            ASSERT_TRUE(r.ok());
            // The hidden record is never seen, so pacman counts as newly named rather than kept.
            // The new record lands above the gap and the hidden one stays below it.
            EXPECT_EQ(r.value().nombrados, 1);
            EXPECT_EQ(r.value().conservados, 0);
            EXPECT_EQ(prog.lines(u"Kaveli.rom"_s), seccionCon({u"PACMAN,\"Pac-Man\""_s}));
        }
    }
}

// pacman, in lower case, already holds "Pac-Man", so it is kept even when replacing. sf2 changes
// and galaga is new, which gives 2 named and 1 kept.
TEST_F(Importacion, NamedCountsOnlyTheDescriptionsThatChange)
{
    prog.write(u"Kaveli.rom"_s, {u"Parametros especificos"_s, u"'"_s, u"Arcade"_s, u"pacman,\"Pac-Man\""_s,
                                 u"SF2,\"Old\""_s, u"'"_s, u"[Fin]"_s});
    juegos({u"pacman.zip"_s, u"sf2.zip"_s, u"galaga.zip"_s});
    const QByteArray fuente = "pacman;Pac-Man\nsf2;Street Fighter II\ngalaga;Galaga\n";
    const auto r = importar(fuente, u'3', true);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().nombrados, 2);
    EXPECT_EQ(r.value().conservados, 1);
    // The record whose text stays is not written again, its key's capitals included.
    EXPECT_EQ(seccion(),
              (QStringList{u"GALAGA,\"Galaga\""_s, u"SF2,\"Street Fighter II\""_s, u"pacman,\"Pac-Man\""_s}));
    // A second identical import changes nothing: 0 named, 3 kept.
    const auto otra = importar(fuente, u'3', true);
    ASSERT_TRUE(otra.ok());
    EXPECT_EQ(otra.value().nombrados, 0);
    EXPECT_EQ(otra.value().conservados, 3);
}

// A DAT whose sets hold these ROMs, each given by its bytes; the ROMs' names match no file, so
// only the CRCs can.
QByteArray datDe(const QList<std::pair<QByteArray, QByteArrayList>> &sets)
{
    // Builds the DAT text by hand. n numbers the ROMs across all sets, so the names rom0, rom1 and
    // so on are unique and no zip member bears them.
    QByteArray dat = "<datafile>";
    int n = 0;
    for (const auto &[nombre, roms] : sets) {
        dat += "<game name=\"" + nombre + "\"><description>" + nombre + "</description>";
        for (const QByteArray &rom : roms) {
            // Each ROM's size in bytes and the CRC of its content in hex.
            dat += "<rom name=\"rom" + QByteArray::number(n++) + "\" size=\"" +
                   QByteArray::number(rom.size()) + "\" crc=\"" + QByteArray::number(kv::crc32(rom), 16) +
                   "\"/>";
        }
        dat += "</game>";
    }
    return dat + "</datafile>";
}

// A BIOS file, a PROM or a sound ROM is shared by dozens of sets: a zip is named by a set only
// when one holds the other whole, and by the one that shares the most with it.
TEST_F(Importacion, ACrcMatchTakesTheSetThatIsTheZipNotOneThatSharesAFile)
{
    // Expected outcomes: neogeo.zip equals Neo-Geo and is also held whole by Metal Slug 5, and it
    // is named Neo-Geo. ms5split lies inside Metal Slug 5 and is named by it. blkhole shares only
    // the PROM and stays without source. galfull holds Galaxian whole plus a readme. bootleg
    // shares 3 ROMs with Clone and 2 with Parent, so it takes Clone.
    const QByteArray bios1 = "bios one", bios2 = "bios two", prom = "colour prom";
    const QByteArray dat = datDe({{"Metal Slug 5", {"ms5 a", "ms5 b", bios1, bios2}},
                                  {"Galaxian", {prom, "gal a", "gal b"}},
                                  {"Parent", {"c1", "c2"}},
                                  {"Clone", {"c1", "c2", "c3", "c4"}},
                                  {"Neo-Geo", {bios1, bios2}}});
    // Member names are the bytes with blanks turned into "_", never equal to rom0 and the rest, so
    // only CRCs can match.
    const auto zip = [&](const QString &nombre, const QByteArrayList &miembros) {
        QList<ZipEntry> entradas;
        for (const QByteArray &m : miembros)
            entradas.append({QString::fromLatin1(m).replace(u' ', u'_'), m, {}});
        writeZip(roms + nombre, entradas);
    };
    zip(u"neogeo.zip"_s, {bios1, bios2});           // the BIOS set, held whole by a game before it
    zip(u"ms5split.zip"_s, {"ms5 a", "ms5 b"});     // a split set: its members all in the game
    zip(u"blkhole.zip"_s, {prom, "bh a", "bh b"});  // another game sharing a PROM
    zip(u"galfull.zip"_s, {prom, "gal a", "gal b", "readme"});
    zip(u"bootleg.zip"_s, {"c1", "c2", "c3"});  // more in common with the clone than the parent
    const auto r = importar(dat, u'3');
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(seccion(), (QStringList{u"BOOTLEG,\"Clone\""_s, u"GALFULL,\"Galaxian\""_s,
                                      u"MS5SPLIT,\"Metal Slug 5\""_s, u"NEOGEO,\"Neo-Geo\""_s}));
    EXPECT_EQ(r.value().sinFuente, 1);

    // A plain file is a set of one ROM.
    prog.write(u"Kaveli.rom"_s, kRomInicial);
    // A fresh section and folder for the plain-file part.
    QDir(roms).removeRecursively();
    QDir().mkpath(roms);
    prog.writeBytes(u"roms/cart.bin"_s, "the cartridge");
    // cart.bin is one ROM of "Two ROMs" and the whole of "One ROM"; the test expects "One ROM".
    ASSERT_TRUE(
        importar(datDe({{"Two ROMs", {"the cartridge", "more"}}, {"One ROM", {"the cartridge"}}}), u'0')
            .ok());
    EXPECT_EQ(seccion(), QStringList{u"CART.BIN,\"One ROM\""_s});
}

// A gamelist's <path> is read from the ROM folder, with either separator, and names only what
// lies right in it.
TEST_F(Importacion, AGameListPathNamesTheFileItLeadsTo)
{
    juegos({u"zelda.nes"_s});
    // Paths that resolve into the ROM folder itself name zelda.nes: plain relative, with "./" or
    // ".\", through "sub/..", or absolute. A subfolder, the parent, or another folder name
    // nothing.
    const struct {
        QString ruta;
        bool nombra;
    } filas[] = {
        {u"./zelda.nes"_s, true},        {u"zelda.nes"_s, true},        {u".\\zelda.nes"_s, true},
        {u"./sub/../zelda.nes"_s, true}, {roms + u"zelda.nes"_s, true}, {u"./sub/zelda.nes"_s, false},
        {u".\\sub\\zelda.nes"_s, false}, {u"../zelda.nes"_s, false},    {u"/elsewhere/zelda.nes"_s, false},
    };
    for (const auto &f : filas) {
        SCOPED_TRACE(f.ruta.toStdString());
        // Reset on each row so one row's record cannot satisfy the next row.
        prog.write(u"Kaveli.rom"_s, kRomInicial);
        const auto r = importar("<gameList><game><path>" + f.ruta.toUtf8() +
                                    "</path><name>Zelda</name></game>"
                                    "</gameList>",
                                u'0');
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(seccion(), f.nombra ? QStringList{u"ZELDA.NES,\"Zelda\""_s} : QStringList{});
    }
}

// One refusal case: the list, the expected kv::err code, and the reason, line and words that
// rechazo() must report.
struct Fallo {
    const char *nombre;
    QByteArray fuente;
    int numero;
    // What the user reads: why, on which line (0: none), in the list's own words.
    kv::Texto motivo;
    qint64 linea;
    QString palabras;
};

void PrintTo(const Fallo &f, std::ostream *os)
{
    *os << f.nombre;
}

class Fallos : public Importacion, public ::testing::WithParamInterface<Fallo> {};

// Every refused import must report the expected code and a rechazo with its reason, line and
// words, and must leave Kaveli.rom byte for byte as it was.
TEST_P(Fallos, RefuseTheListSayWhyAndWhereAndWriteNothing)
{
    const Fallo &f = GetParam();
    juegos({u"pacman.zip"_s});
    const QByteArray antes = prog.bytes(u"Kaveli.rom"_s);
    const auto r = importar(f.fuente, u'3');
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.failure().number, f.numero) << r.failure().detail.toStdString();
    ASSERT_TRUE(r.rechazo());
    EXPECT_EQ(r.rechazo()->motivo, f.motivo) << kv::nombreClave(r.rechazo()->motivo).toStdString();
    EXPECT_EQ(r.rechazo()->linea, f.linea);
    EXPECT_EQ(r.rechazo()->palabras, f.palabras);
    EXPECT_EQ(prog.bytes(u"Kaveli.rom"_s), antes);
}

using T = kv::Texto;
// Cut just before the sf2 machine, which leaves elements open. The refusal points at the last
// line, which is the newline count plus one.
const QByteArray kMameCortada = kMame.left(kMame.indexOf("<machine name=\"sf2\""));

// Empty or blank input counts as empty, and truncated input, even mid-tag, counts as cut. A
// mismatched tag is malformed and carries the reader's message. XML with another root, or a
// romlist line without fields, is no list and is quoted. Any entity declaration is refused on its
// line, and over-long tokens, comments, DTDs, lines or nesting overflow.
INSTANTIATE_TEST_SUITE_P(
    Nombres, Fallos,
    ::testing::Values(
        Fallo{"Empty", "", kv::err::InputPastEnd, T::Msg_ImpVacia, 0, {}},
        Fallo{"Blanks", " \r\n\t", kv::err::InputPastEnd, T::Msg_ImpVacia, 0, {}},
        Fallo{"Truncated",
              kMameCortada,
              kv::err::InputPastEnd,
              T::Msg_ImpCortada,
              kMameCortada.count('\n') + 1,
              {}},
        Fallo{"Malformed", "<mame>\n<machine name=\"pacman\">\n</mame>", kv::err::TypeMismatch,
              T::Msg_ImpMalFormada, 3, u"Mismatched tag."_s},
        Fallo{"OtherXml", "<?xml version=\"1.0\"?>\n<html><body/></html>", kv::err::TypeMismatch,
              T::Msg_ImpNoLista, 2, u"<html>"_s},
        Fallo{"Binary",
              QByteArray("PK\x03\x04\x14\0\0\0", 8) + "pacman;x",
              kv::err::TypeMismatch,
              T::Msg_ImpNoLista,
              1,
              {}},
        Fallo{"BinaryXml", QByteArray("<mame>\n<\0m\0", 11), kv::err::TypeMismatch, T::Msg_ImpNoLista, 0, {}},
        // A program's message, read as a romlist, shows itself.
        Fallo{"TextWithoutFields", "pacman;Pac-Man\nUsage: mame [options]\n", kv::err::TypeMismatch,
              T::Msg_ImpNoLista, 2, u"Usage: mame [options]"_s},
        Fallo{"Entities",
              "<!DOCTYPE mame [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>"
              "<mame><machine name=\"pacman\"><description>&b;</description></machine></mame>",
              kv::err::TypeMismatch,
              T::Msg_ImpEntidades,
              1,
              {}},
        // Refused where declared, whatever kind: nothing is expanded, nothing is fetched.
        Fallo{"ParameterEntity",
              "<!DOCTYPE mame [\n<!ENTITY % p \"<!ENTITY a 'x'>\">\n%p;]><mame/>",
              kv::err::TypeMismatch,
              T::Msg_ImpEntidades,
              2,
              {}},
        Fallo{"ExternalEntity",
              "<!DOCTYPE mame [<!ENTITY e SYSTEM \"/etc/passwd\">]>"
              "<mame><machine name=\"pacman\"><description>&e;</description></machine></mame>",
              kv::err::TypeMismatch,
              T::Msg_ImpEntidades,
              1,
              {}},
        Fallo{"TruncatedInATag",
              "<mame>\n<machine name=\"pacman\"><description>Pac-Man</description></machine>\n<machine na",
              kv::err::InputPastEnd,
              T::Msg_ImpCortada,
              3,
              {}},
        // The guard reads marks as ASCII bytes, so the reader may not read them otherwise.
        Fallo{"Encoding", "<?xml version=\"1.0\" encoding=\"IBM037\"?>\n<mame/>", kv::err::TypeMismatch,
              T::Msg_ImpCodif, 1, u"IBM037"_s},
        Fallo{"EndlessToken",
              "<mame><machine name=\"pacman\"><description>" + QByteArray(3 << 20, 'a'),
              kv::err::Overflow,
              T::Msg_ImpLarga,
              1,
              {}},
        // "<" inside a comment or the DTD ends no token.
        Fallo{"EndlessComment",
              "<mame><!--" + QByteArray("<a>").repeated(1 << 20),
              kv::err::Overflow,
              T::Msg_ImpLarga,
              1,
              {}},
        Fallo{"EndlessDtd",
              "<!DOCTYPE mame [" + QByteArray("<!ELEMENT a (b)>").repeated(1 << 17),
              kv::err::Overflow,
              T::Msg_ImpLarga,
              1,
              {}},
        // Every open element costs the reader memory: "<a>" a thousand times is no list.
        Fallo{"DeepNesting",
              "<mame>\n" + QByteArray("<a>").repeated(1000),
              kv::err::Overflow,
              T::Msg_ImpLarga,
              2,
              {}},
        Fallo{"EndlessLine",
              "pacman;x\n" + QByteArray(100000, 'a'),
              kv::err::Overflow,
              T::Msg_ImpLarga,
              2,
              {}}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(TextoRechazo, SaysTheListTheLineTheReasonAndTheListsWords)
{
    kv::TextosIdioma t;
    // Only the texts this test uses need to be set.
    t.set(T::TXT_Linea, u"line"_s);
    t.set(T::Msg_ImpMalFormada, u"Not well formed:"_s);
    t.set(T::Msg_ImpVacia, u"Empty."_s);
    EXPECT_EQ(kv::textoRechazoLista(t, u"/x/dat.xml"_s, {T::Msg_ImpMalFormada, 3, u"Tag mismatch."_s}),
              u"/x/dat.xml, line 3:\nNot well formed:\nTag mismatch."_s);
    EXPECT_EQ(kv::textoRechazoLista(t, u"/x/dat.xml"_s, {T::Msg_ImpVacia, 0, {}}), u"/x/dat.xml:\nEmpty."_s);
}

// What expat holds of an unfinished token it reads again with every piece: fed in pieces, a
// token that never ends is refused within a piece or two of the bound, whatever mark inside it
// looks like an end, while a list whose marks only look odd is read whole.
struct Hostil {
    const char *nombre;
    QByteArray cabeza;
    QByteArray relleno;  // repeated to some 3 MB
    QByteArray cola;
    int numero;  // 0: a whole list
};

void PrintTo(const Hostil &h, std::ostream *os)
{
    *os << h.nombre;
}

// Returns the QString's UTF-16 code units in host byte order. The cases that put the FF FE mark in
// front assume a little-endian host.
QByteArray utf16(const QString &texto)
{
    return QByteArray(reinterpret_cast<const char *>(texto.utf16()), texto.size() * 2);
}

class Hostiles : public ::testing::TestWithParam<Hostil> {};

// Feeds the list in 64 KiB pieces, stops at the first failure, and calls terminar only for a list
// that is still accepted.
TEST_P(Hostiles, NoTokenOutgrowsTheBound)
{
    const Hostil &h = GetParam();
    // Repeats the filler to about 3 MiB: (3 << 20) / size copies.
    const QByteArray fuente = h.cabeza + h.relleno.repeated((3 << 20) / h.relleno.size()) + h.cola;
    constexpr qsizetype kPieza = 64 * 1024;
    int juegos = 0;
    kv::LectorNombres lector([&](const kv::JuegoFuente &) { ++juegos; });
    qsizetype leidos = 0;
    kv::Status s = kv::Status::success();
    while (s.ok() && leidos < fuente.size()) {
        const QByteArrayView pieza =
            QByteArrayView(fuente).sliced(leidos).first(std::min(kPieza, fuente.size() - leidos));
        leidos += pieza.size();
        s = lector.anadir(pieza);
    }
    if (s.ok())
        s = lector.terminar();
    if (h.numero == 0) {
        ASSERT_TRUE(s.ok()) << s.failure().detail.toStdString();
        // A whole list yields one game per filler copy, since each copy holds one machine.
        EXPECT_EQ(juegos, (fuente.size() - h.cabeza.size() - h.cola.size()) / h.relleno.size());
        return;
    }
    ASSERT_FALSE(s.ok()) << "read whole";
    EXPECT_EQ(s.failure().number, h.numero) << s.failure().detail.toStdString();
    // The refusal must come before the reader is more than two pieces past the header plus
    // kMaxToken bytes.
    EXPECT_LE(leidos, h.cabeza.size() + kv::LectorNombres::kMaxToken + 2 * kPieza);
}

// A "]>" inside a DTD comment or processing instruction must not end the DTD, so those tokens grow
// until they are refused. UTF-16 declared without a byte order mark is refused as the wrong type.
// A DTD whose system id, comment, instruction and attribute default all hold "]>" is read whole,
// as is a UTF-16 list with its mark.
INSTANTIATE_TEST_SUITE_P(
    Nombres, Hostiles,
    ::testing::Values(
        Hostil{"CommentInTheDtdHoldingItsEnd", "<!DOCTYPE mame [<!-- ]> ", "<a>", "-->]><mame/>",
               kv::err::Overflow},
        Hostil{"InstructionInTheDtdHoldingItsEnd", "<!DOCTYPE mame [<?pi ]> ", "<a>", "?>]><mame/>",
               kv::err::Overflow},
        // In UTF-16 the bytes of U+2D2D and ">" read "-->", and those of U+613C "<a".
        Hostil{"Utf16CommentWhoseBytesLookClosed", "\xFF\xFE" + utf16(u"<mame><!--"_s),
               utf16(u"\u2D2D>\u613C"_s), utf16(u"--></mame>"_s), kv::err::Overflow},
        Hostil{
            "DeclaredUtf16", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>", "<a", {}, kv::err::TypeMismatch},
        Hostil{"OddMarksInARealDtd",
               "<?xml version=\"1.0\"?>\n<!DOCTYPE mame SYSTEM \"odd[>.dtd\" [\n<!-- a ]> remark -->\n<?pi "
               "]> ?>\n"
               "<!ELEMENT mame (machine+)>\n<!ATTLIST mame build CDATA \"]>\">\n]>\n<mame>\n",
               "<machine name=\"m\"><description>M</description></machine>\n", "</mame>\n", 0},
        Hostil{"Utf16List", "\xFF\xFE" + utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><mame>"_s),
               utf16(u"<machine name=\"m\"><description>M\u00e9</description></machine>"_s),
               utf16(u"</mame>"_s), 0}),
    [](const auto &info) { return std::string(info.param.nombre); });

// A caller may push a whole file at once: the bounds hold within one piece as well.
TEST(Lector, TheBoundsHoldWithinOnePiece)
{
    // 3 MiB of a single byte, used as an attribute value and as a comment; the DTD case is 2 MiB
    // of declarations.
    const QByteArray largo(3 << 20, 'a');
    const QByteArray fuentes[] = {
        "<mame><machine name=\"" + largo + "\"><description>x</description></machine></mame>",
        "<!DOCTYPE mame [" + QByteArray("<!ELEMENT a (b)>").repeated(1 << 17) + "]><mame/>",
        "<mame><!--" + largo + "--></mame>",
    };
    for (const QByteArray &fuente : fuentes) {
        kv::LectorNombres lector([](const kv::JuegoFuente &) {});
        // The whole source, pushed in one anadir call, must overflow there without any call to
        // terminar.
        const kv::Status s = lector.anadir(fuente);
        // A success maps to 0, which fails the comparison, and the message shows the first 20
        // bytes of the source.
        EXPECT_EQ(s.ok() ? 0 : s.failure().number, kv::err::Overflow) << fuente.first(20).toStdString();
    }
}

// The encodings a list comes in, each fed in small pieces so that a character is cut between
// two: the description reads as the list's own characters, or the list is refused.
struct Codificada {
    const char *nombre;
    QByteArray fuente;
    QString descripcion;  // empty: refused
    // Checked only for cases that must be refused.
    kv::Texto motivo;
};

void PrintTo(const Codificada &c, std::ostream *os)
{
    *os << c.nombre;
}

// A list of one machine whose description is the given bytes, placed after the given declaration.
QByteArray listaCon(const QByteArray &declaracion, const QByteArray &descripcion)
{
    return declaracion + "<mame><machine name=\"m\"><description>" + descripcion +
           "</description></machine></mame>";
}

QByteArray declarada(const char *codificacion)
{
    return "<?xml version=\"1.0\" encoding=\"" + QByteArray(codificacion) + "\"?>\n";
}

// Swaps each byte pair of the host-order units; on a little-endian host this yields big-endian
// UTF-16.
QByteArray utf16be(const QString &texto)
{
    QByteArray b = utf16(texto);
    for (qsizetype i = 0; i + 1 < b.size(); i += 2)
        std::swap(b[i], b[i + 1]);
    return b;
}

// Holds accented Latin, a kana, and a character outside the Basic Multilingual Plane, so the cuts
// fall inside multi-byte UTF-8 sequences and UTF-16 surrogate pairs.
const QString kPokemon = u"Pokémon ポ 𝄞"_s;

class Codificaciones : public ::testing::TestWithParam<Codificada> {};

TEST_P(Codificaciones, ReadTheListsOwnCharacters)
{
    const Codificada &c = GetParam();
    QStringList descripciones;
    kv::LectorNombres lector([&](const kv::JuegoFuente &j) { descripciones.append(j.descripcion); });
    kv::Status s = kv::Status::success();
    // Five-byte pieces cut characters of every width between calls.
    for (qsizetype i = 0; s.ok() && i < c.fuente.size(); i += 5)
        s = lector.anadir(QByteArrayView(c.fuente).sliced(i, std::min<qsizetype>(5, c.fuente.size() - i)));
    if (s.ok())
        s = lector.terminar();
    // An empty expected description marks a case that must be refused with the given reason.
    if (c.descripcion.isEmpty()) {
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(lector.rechazo()->motivo, c.motivo)
            << kv::nombreClave(lector.rechazo()->motivo).toStdString();
        return;
    }
    ASSERT_TRUE(s.ok()) << s.failure().detail.toStdString();
    EXPECT_EQ(descripciones, QStringList{c.descripcion});
}

// Accepted: UTF-8 with or without a BOM, Latin-1, windows-1252, ISO-8859-15, and UTF-16 in either
// byte order behind its mark. Refused: undeclared non-UTF-8 bytes and an unknown encoding name,
// both as malformed, and UTF-16 declared without a mark, for its encoding.
INSTANTIATE_TEST_SUITE_P(
    Nombres, Codificaciones,
    ::testing::Values(
        Codificada{"Utf8", listaCon({}, kPokemon.toUtf8()), kPokemon, {}},
        Codificada{
            "Utf8WithBom", "\xEF\xBB\xBF" + listaCon(declarada("UTF-8"), kPokemon.toUtf8()), kPokemon, {}},
        Codificada{"Latin1", listaCon(declarada("ISO-8859-1"), "Caf\xE9"), u"Café"_s, {}},
        // Those expat does not know itself.
        Codificada{"Windows1252", listaCon(declarada("windows-1252"), "\x80 Caf\xE9"), u"€ Café"_s, {}},
        Codificada{"Latin9", listaCon(declarada("ISO-8859-15"), "\xA4"), u"€"_s, {}},
        Codificada{"Utf16LittleEndian",
                   "\xFF\xFE" + utf16(QString::fromUtf8(listaCon(declarada("UTF-16"), kPokemon.toUtf8()))),
                   kPokemon,
                   {}},
        Codificada{"Utf16BigEndian",
                   "\xFE\xFF" + utf16be(QString::fromUtf8(listaCon(declarada("UTF-16"), kPokemon.toUtf8()))),
                   kPokemon,
                   {}},
        Codificada{"NotUtf8", listaCon({}, "Caf\xE9"), {}, T::Msg_ImpMalFormada},
        Codificada{"Utf16WithoutBom", listaCon(declarada("UTF-16"), "x"), {}, T::Msg_ImpCodif},
        Codificada{"UnknownLatin", listaCon(declarada("ISO-8859-99"), "x"), {}, T::Msg_ImpMalFormada}),
    [](const auto &info) { return std::string(info.param.nombre); });

// The window shows the games read so far: each call counts every game whose end the bytes read
// hold, not only those read by the end.
TEST_F(Importacion, ProgressCountsTheGamesReadSoFar)
{
    juegos({u"m7.zip"_s});
    // 3000 machines, so progress is reported several times. Only m7 has a file, so exactly one
    // game is named.
    QByteArray lista = "<?xml version=\"1.0\"?>\n<mame>\n";
    for (int i = 0; i < 3000; ++i) {
        lista += "\t<machine name=\"m" + QByteArray::number(i) + "\"><description>Machine " +
                 QByteArray::number(i) + "</description><rom name=\"a\" size=\"1\"/></machine>\n";
    }
    lista += "</mame>\n";
    QList<std::pair<qint64, int>> vistos;
    const auto r = importar(lista, u'3', false, [&](const kv::ProgresoNombres &p) {
        vistos.append({p.leidos, p.juegosFuente});
        return true;
    });
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().nombrados, 1);
    ASSERT_GE(vistos.size(), 3);
    for (const auto &[leidos, leidas] : vistos)
        EXPECT_EQ(leidas, lista.first(leidos).count("</machine>")) << leidos;
}

TEST_F(Importacion, MissingSectionOrSourceFails)
{
    juegos({u"pacman.zip"_s});
    kv::PeticionNombres p = peticion(u'3');
    // A system with no section in Kaveli.rom fails as not found, and so does a missing list. A
    // folder given as the list fails as a path error.
    p.sistema = u"Atari"_s;
    prog.writeBytes(u"lista"_s, kRomList);
    EXPECT_EQ(kv::importarNombresArchivo(p, prog.file(u"lista"_s), sigue).failure().number,
              kv::err::FileNotFound);
    EXPECT_EQ(kv::importarNombresArchivo(peticion(u'3'), prog.file(u"nada"_s), sigue).failure().number,
              kv::err::FileNotFound);
    EXPECT_EQ(kv::importarNombresArchivo(peticion(u'3'), roms, sigue).failure().number, kv::err::PathAccess);
}

TEST_F(Importacion, CancelWritesNothing)
{
    juegos({u"pacman.zip"_s});
    QByteArray grande;
    // 20000 lines, so the callback runs several times before its third call returns false.
    for (int i = 0; i < 20000; ++i)
        grande += "pacman;Pac-Man " + QByteArray::number(i) + '\n';
    const QByteArray antes = prog.bytes(u"Kaveli.rom"_s);
    int llamadas = 0;
    const auto r = importar(grande, u'3', false, [&](const kv::ProgresoNombres &p) {
        // total is the list file's size in bytes.
        EXPECT_EQ(p.total, grande.size());
        return ++llamadas < 3;
    });
    // Cancelling is not a failure: the result is ok and marked cancelado, and nothing is written.
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.value().cancelado);
    EXPECT_EQ(llamadas, 3);
    EXPECT_EQ(prog.bytes(u"Kaveli.rom"_s), antes);
}

// Beyond the 6,666 records the old fixed table held, every game is imported and shows described.
TEST_F(Importacion, ASectionOfManyThousandsFillsTheWholeList)
{
    // 7000 files and list lines, g0 to g6999, each describing "Game i".
    constexpr int kJuegos = 7000;
    QByteArray lista;
    for (int i = 0; i < kJuegos; ++i) {
        const QString n = u"g"_s + QString::number(i);
        juegos({n + u".zip"_s});
        lista += n.toUtf8() + ";Game " + QByteArray::number(i) + '\n';
    }
    const auto r = importar(lista, u'3');
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().nombrados, kJuegos);

    // Reads the written section back and scans the folder with the same listing request the import
    // used.
    kv::BaseRoms base;
    base.CargarSeccion(prog.lines(u"Kaveli.rom"_s), u"Arcade"_s);
    const kv::ResultadoLista l =
        kv::escanearRoms(peticion(u'3').lista, base, [](const kv::ProgresoLista &) {});
    ASSERT_EQ(l.entradas.size(), kJuegos);
    EXPECT_TRUE(std::all_of(l.entradas.cbegin(), l.entradas.cend(), [](const kv::EntradaJuego &e) {
        // The file "g42.zip" gives mid(1).chopped(4) = "42", so its text must be "Game 42".
        return e.descrita() && e.texto == u"Game "_s + e.archivo.mid(1).chopped(4);
    }));
}

// The installed MAME's output, read while the program writes it.
TEST_F(Importacion, FromARunningMame)
{
    juegos({u"pacman.zip"_s});
    prog.writeBytes(u"salida.xml"_s, kMame);
    // Writes a shell script, makes it readable and executable by its owner only, and returns its
    // path.
    const auto programa = [&](const QByteArray &nombre, const QByteArray &cuerpo) {
        prog.writeBytes(QString::fromUtf8(nombre), "#!/bin/sh\n" + cuerpo + "\n");
        QFile::setPermissions(prog.file(QString::fromUtf8(nombre)), QFile::ReadOwner | QFile::ExeOwner);
        return prog.file(QString::fromUtf8(nombre));
    };
    // Prints the saved list, but only when called with -listxml.
    const QString bien =
        programa("mame", "[ \"$1\" = -listxml ] && exec cat '" + prog.file(u"salida.xml"_s).toUtf8() + "'");
    // Writes to stderr and exits with 3, which must fail as ProgramFailed and leave the file as it
    // was.
    const QString mal = programa("mame-mal", "echo broken >&2; exit 3");
    // Prints an opening tag and then machines without end.
    const QString sinFin =
        programa("mame-sin-fin", "echo '<mame>'; while :; do echo '<machine name=\"x\"/>'; done");

    const auto r = kv::importarNombresMame(peticion(u'3'), bien, sigue);
    ASSERT_TRUE(r.ok()) << r.failure().detail.toStdString();
    EXPECT_EQ(seccion(), QStringList{u"PACMAN,\"Pac-Man (Midway)\""_s});

    prog.write(u"Kaveli.rom"_s, kRomInicial);
    const auto f = kv::importarNombresMame(peticion(u'3'), mal, sigue);
    ASSERT_FALSE(f.ok());
    EXPECT_EQ(f.failure().number, kv::err::ProgramFailed);
    EXPECT_EQ(prog.lines(u"Kaveli.rom"_s), kRomInicial);

    // Cancelling stops the program: this one would write for ever.
    const auto c = kv::importarNombresMame(peticion(u'3'), sinFin, [](const kv::ProgresoNombres &p) {
        // A running program's output has no known size, so total is -1. Cancelling once 256 KiB
        // have been read must stop the program and return.
        EXPECT_EQ(p.total, -1);
        return p.leidos < 256 * 1024;
    });
    ASSERT_TRUE(c.ok());
    EXPECT_TRUE(c.value().cancelado);
    EXPECT_EQ(prog.lines(u"Kaveli.rom"_s), kRomInicial);
}

}  // namespace
