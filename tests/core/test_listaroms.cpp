/*
 * Tests the ROM folder scan, the info line and count label texts, entry ordering, and the game
 * model with its word filter. The GameList fixture owns a temporary ProgramFolder that serves as
 * the ROM folder, and a kv::BaseRoms into which section() loads description records. scan() runs
 * kv::escanearRoms over that folder with the fixed filter names and can count progress reports.
 * sorted() and column() reduce entries to string lists, so expectations don't depend on the order
 * in which the file system lists the folder. The TEST cases build entries in memory and never
 * touch the disk.
 */
#include "core/roms/filtro.h"
#include "core/roms/infolinea.h"
#include "core/roms/listaroms.h"
#include "core/roms/modelojuegos.h"
#include "support/programfolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Spanish and US English swap separators: kSpanish writes 1536 Kb as "1,5MB" and groups 1500 as
// "1.500", while kEnglish writes "1.26MB" and "1,500".
const QLocale kSpanish(QLocale::Spanish, QLocale::Spain);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
// Folder names the scan leaves out. A folder called "roms" is dropped against "ROMS", so case is
// ignored, but plain files called "ROMS" or "logs" are still listed.
const QStringList kFilters{u"LOGS"_s, u"PCX"_s, u"ROMS"_s};

class GameList : public ::testing::Test {
protected:
    // Each TEST_F gets a fresh temporary folder as its ROM folder, because gtest builds the
    // fixture anew for every test.
    ProgramFolder roms;
    // Stays empty until section() loads records, so without that call every entry shows its own
    // file name.
    kv::BaseRoms base;

    // Ends in a separator because callers append names to it, as the missing-folder test appends
    // "nowhere/".
    QString folder() const { return roms.path() + u'/'; }
    // The content is filler and only the size counts: 2048 and 1024 bytes add up to 3.0 Kb in the
    // scan total.
    void file(const QString &name, qsizetype bytes = 0) { roms.writeBytes(name, QByteArray(bytes, 'x')); }
    void dir(const QString &name) { QDir(roms.path()).mkpath(name); }
    // Loads the records as a section named "S": a header line, then the records, then a "'" line
    // that closes the section.
    void section(const QStringList &records)
    {
        base.CargarSeccion(QStringList{u"S"_s} + records + QStringList{u"'"_s}, u"S"_s);
    }

    // Runs the scan over folder() with the given emulator kind character, the patterns and
    // kFilters. When progressCalls is given, it counts each progress report; the plain-kind test
    // gets one report per listed file.
    kv::ResultadoLista scan(QChar kind, const QStringList &patterns, int *progressCalls = nullptr)
    {
        return kv::escanearRoms({kv::TipoEmulador(kind), folder(), patterns, kFilters}, base,
                                [&](const kv::ProgresoLista &) {
                                    if (progressCalls)
                                        ++*progressCalls;
                                });
    }
};

// Sorts ignoring case, so expectations hold whatever order the folder is listed in.
QStringList sorted(QStringList l)
{
    l.sort(Qt::CaseInsensitive);
    return l;
}

// One field of each entry, in the entries' order.
QStringList column(const QList<kv::EntradaJuego> &entries,
                   QString kv::EntradaJuego::*field = &kv::EntradaJuego::texto)
{
    QStringList out;
    // e.*field reads the member chosen by the pointer-to-member, which is texto unless another
    // member is passed.
    for (const kv::EntradaJuego &e : entries)
        out << e.*field;
    return out;
}

// Returns the entries' display texts, sorted ignoring case.
QStringList sorted(const QList<kv::EntradaJuego> &entries)
{
    return sorted(column(entries));
}

}  // namespace

// cohete.bin takes the description of record COHETE.BIN although the case differs. Torre.BIN has
// no record and shows its own name, and notes.txt misses the pattern.
TEST_F(GameList, PlainKindShowsDescriptionsAndAddsSizes)
{
    file(u"cohete.bin"_s, 2048);
    file(u"Torre.BIN"_s, 1024);
    file(u"notes.txt"_s, 10);
    section({u"COHETE.BIN,\"Cohete espacial\""_s});
    int calls = 0;
    const kv::ResultadoLista r = scan(u'0', {u"*.bin"_s}, &calls);
    EXPECT_EQ(sorted(r.entradas), (QStringList{u"Cohete espacial"_s, u"Torre.BIN"_s}));
    EXPECT_EQ(r.NumeroRoms, 2);
    EXPECT_EQ(calls, 2);
    // totalKb is bytes divided by 1024: (2048 + 1024) / 1024 = 3.0.
    EXPECT_DOUBLE_EQ(r.ultimo.totalKb, 3.0);
}

// Patterns are not merged: kind '5' lists a.zip once for "*.ZIP" and again for "*.*", which also
// shows that matching ignores case.
TEST_F(GameList, TwoPatternsMatchingOneFileListItTwice)
{
    file(u"a.zip"_s);
    EXPECT_EQ(column(scan(u'5', {u"*.ZIP"_s, u"*.*"_s}).entradas), (QStringList{u"a.zip"_s, u"a.zip"_s}));
    // With no patterns, nothing is listed.
    EXPECT_TRUE(scan(u'0', {}).entradas.isEmpty());
    EXPECT_TRUE(scan(u'0', {QString(), u"*.ZIP"_s}).entradas.isEmpty());  // the first empty pattern ends them
}

// For kinds 2, 3, 7 and 8, a record's key is the file name without its extension. COHETE describes
// cohete.zip, while the record OTHER.ZIP never matches, so Other.ZIP shows its own name.
TEST_F(GameList, ZipKindsMatchRecordsWithoutTheirExtension)
{
    file(u"cohete.zip"_s, 1536);
    file(u"Other.ZIP"_s);
    section({u"COHETE,\"Cohete\""_s, u"OTHER.ZIP,\"Not for zip kinds\""_s});
    for (QChar kind : {u'2', u'3', u'7', u'8'})
        EXPECT_EQ(sorted(scan(kind, {u"*.ZIP"_s}).entradas), (QStringList{u"Cohete"_s, u"Other.ZIP"_s}));
    // 7z archives are listed with the zips by the kinds that unpack them, described the same way.
    file(u"Pacman.7z"_s);
    // Kind 2 lists Pacman.7z with the zips and describes it by PACMAN; kind 3, checked next, does
    // not list it.
    section({u"COHETE,\"Cohete\""_s, u"PACMAN,\"Pac-Man\""_s});
    EXPECT_EQ(sorted(scan(u'2', {u"*.ZIP"_s}).entradas),
              (QStringList{u"Cohete"_s, u"Other.ZIP"_s, u"Pac-Man"_s}));
    EXPECT_EQ(sorted(scan(u'3', {u"*.ZIP"_s}).entradas), (QStringList{u"Cohete"_s, u"Other.ZIP"_s}));
    // Restores the first records, so that in the plain-kind check below OTHER.ZIP again describes
    // Other.ZIP, and COHETE, which lacks .ZIP, matches nothing.
    section({u"COHETE,\"Cohete\""_s, u"OTHER.ZIP,\"Not for zip kinds\""_s});
    // The plain kind matches the whole name instead (and unpacks 7z archives too).
    EXPECT_EQ(sorted(scan(u'0', {u"*.zip"_s}).entradas),
              (QStringList{u"cohete.zip"_s, u"Not for zip kinds"_s, u"Pacman.7z"_s}));
}

// Kind '6' lists folders, not files. Of the five folders only cohete (described) and Maze remain:
// roms is a filter name, .hidden is hidden and locked has no write permission. game.zip is not
// listed, and two patterns still list each folder only once.
TEST_F(GameList, FolderKindListsPlainFoldersOnceExceptFilters)
{
    dir(u"cohete"_s);
    dir(u"Maze"_s);
    dir(u"roms"_s);
    dir(u".hidden"_s);
    dir(u"locked"_s);
    QFile::setPermissions(roms.file(u"locked"_s), QFile::ReadOwner | QFile::ExeOwner);
    file(u"game.zip"_s);
    section({u"COHETE,\"Cohete\""_s});
    const kv::ResultadoLista r = scan(u'6', {u"*.ZIP"_s, u"*.NES"_s});
    EXPECT_EQ(sorted(r.entradas), (QStringList{u"Cohete"_s, u"Maze"_s}));
    // NumeroDirectorios counts the folders that are listed.
    EXPECT_EQ(r.NumeroDirectorios, 2);
    // The label is the folder count, a blank, then the word passed in.
    EXPECT_EQ(kv::textoInfoDirectorios(r.ultimo, u"DIRECTORIOS"_s), u"2 DIRECTORIOS"_s);
    // Kind '1' with no patterns lists nothing.
    EXPECT_TRUE(scan(u'1', {}).entradas.isEmpty());
}

// Kind '1' lists no entry for readme.txt, yet NumeroRoms is not zero: the folder's names are
// counted even when none of them is listed.
TEST_F(GameList, AFolderWithoutGameFoldersStillCountsNames)
{
    file(u"readme.txt"_s);
    const kv::ResultadoLista r = scan(u'1', {u"*.ZIP"_s});
    EXPECT_TRUE(r.entradas.isEmpty());
    EXPECT_NE(r.NumeroRoms, 0);
}

// The nameless record ends the search. A.BIN comes before it and describes a.bin; B.BIN comes
// after it and is never reached, so b.bin shows its own name.
TEST_F(GameList, ARecordWithAnEmptyNameHidesTheRecordsAfterIt)
{
    file(u"a.bin"_s);
    file(u"b.bin"_s);
    section({u"A.BIN,\"Game A\""_s, u",\"gap\""_s, u"B.BIN,\"Game B\""_s});
    EXPECT_EQ(sorted(scan(u'0', {u"*.BIN"_s}).entradas), (QStringList{u"b.bin"_s, u"Game A"_s}));
}

// With the pattern "*", both the plain kind and kind '3' list files whose names equal filter
// names, ignoring case.
TEST_F(GameList, FiltersNameFoldersNotGameFiles)
{
    file(u"ROMS"_s);
    file(u"pcx.zip"_s);
    file(u"logs"_s);
    for (QChar kind : {u'0', u'3'})
        EXPECT_EQ(sorted(scan(kind, {u"*"_s}).entradas), (QStringList{u"logs"_s, u"pcx.zip"_s, u"ROMS"_s}));
}

// An empty folder and a missing folder both give zero ROMs rather than a failure.
TEST_F(GameList, MissingOrEmptyFolderListsNothing)
{
    EXPECT_EQ(scan(u'0', {u"*.BIN"_s}).NumeroRoms, 0);
    const kv::ResultadoLista missing =
        kv::escanearRoms({kv::TipoEmulador(u'0'), folder() + u"nowhere/"_s, {u"*"_s}, kFilters}, base,
                         [](const kv::ProgresoLista &) {});
    EXPECT_EQ(missing.NumeroRoms, 0);
    // The empty label uses the Spanish decimal comma and two decimals.
    EXPECT_EQ(kv::kInfoRomsVacio, u"0 ROMS - 0,00MB"_s);
}

// textoInfoRoms shows indice + 1 files and totalKb / 1024 as MB, in the locale's separators: 1536
// Kb gives "1,5MB" and 1290.24 gives "1.26MB". The cases also pin trailing blanks: none for 1, 7
// and 10 files, one for 11, two for 105.
TEST(CountLabel, TrailingBlanksFollowTheCount)
{
    const struct {
        int files;
        double kb;
        const QLocale &locale;
        const char16_t *text;
    } cases[] = {
        {7, 1536.0, kSpanish, u"7 ROMS - 1,5MB"},
        {10, 1024.0, kSpanish, u"10 ROMS - 1,0MB"},
        {11, 1290.24, kEnglish, u"11 ROMS - 1.26MB "},
        {105, 2048.0 * 1024.0, kSpanish, u"105 ROMS - 2048,0MB  "},
        {1, 0.0, kEnglish, u"1 ROMS - 0.0MB"},
    };
    for (const auto &c : cases) {
        kv::ProgresoLista p;
        // indice is the zero-based index of the last file, so seven files set it to 6.
        p.indice = c.files - 1;
        p.totalKb = c.kb;
        EXPECT_EQ(kv::textoInfoRoms(p, c.locale), QString::fromUtf16(c.text));
    }
}

// LineaInfo returns no value for a missing file or for kind '4', and value_or turns that into
// "<unchanged>". Plain kinds 0 and 5 keep the name's case and put two blanks before the tag; zip
// and folder kinds show capitals with one blank. Sizes are whole Kb: 12700 bytes show as 12Kb, and
// 400 bytes leave the number empty.
TEST_F(GameList, InformationLineTable)
{
    file(u"COHETE.BIN"_s, 12700);
    file(u"Cohete.bin"_s, 2048);
    file(u"cohete.zip"_s, 12700);
    file(u"pacman.7z"_s, 12700);
    dir(u"COHETE"_s);
    file(u"tiny.bin"_s, 400);
    file(u"big.bin"_s, 1536000);
    using E = kv::EntradaJuego;
    // Uses the Spanish locale by default; each call measures the entry's own file inside folder().
    const auto line = [&](const E &entry, QChar kind, const QLocale &l = kSpanish) {
        return kv::LineaInfo(entry, kv::TipoEmulador(kind), folder(), l).value_or(u"<unchanged>"_s);
    };
    // E's fields are text, file and record name. The plain kind shows the record name when one is
    // given, and the file name otherwise.
    EXPECT_EQ(line(E{u"Rocket"_s, u"COHETE.BIN"_s, u"Cohete.bin"_s}, u'0'), u"COHETE.BIN 12Kb  [NOR]"_s);
    // Each entry measures its own file, even where another differs from it only in capitals.
    EXPECT_EQ(line(E{u"Cohete.bin"_s, u"Cohete.bin"_s, {}}, u'5'), u"Cohete.bin 2Kb  [NOR]"_s);
    EXPECT_EQ(line(E{u"Zipped rocket"_s, u"cohete.zip"_s, u"COHETE.ZIP"_s}, u'0'),
              u"COHETE.ZIP 12Kb  [ZIP]"_s);
    EXPECT_EQ(line(E{u"cohete.zip"_s, u"cohete.zip"_s, {}}, u'0'), u"cohete.zip 12Kb  [ZIP]"_s);
    // Folder kinds show no size and use the tag [DIR].
    EXPECT_EQ(line(E{u"Folder or zip"_s, u"COHETE"_s, u"Cohete"_s}, u'1'), u"COHETE [DIR]"_s);
    EXPECT_EQ(line(E{u"Cohete"_s, u"Cohete"_s, {}}, u'6'), u"COHETE [DIR]"_s);
    EXPECT_EQ(line(E{u"Folder or zip"_s, u"cohete.zip"_s, u"Cohete"_s}, u'3'), u"COHETE.ZIP 12Kb [ZIP]"_s);
    EXPECT_EQ(line(E{u"cohete.zip"_s, u"cohete.zip"_s, {}}, u'8'), u"COHETE.ZIP 12Kb [ZIP]"_s);
    // Kind 2 adds .7Z to the record name PACMAN taken from the 7z archive.
    EXPECT_EQ(line(E{u"Pac-Man"_s, u"pacman.7z"_s, u"PACMAN"_s}, u'2'), u"PACMAN.7Z 12Kb [7Z]"_s);
    EXPECT_EQ(line(E{u"pacman.7z"_s, u"pacman.7z"_s, {}}, u'0'), u"pacman.7z 12Kb  [7Z]"_s);
    EXPECT_EQ(line(E{u"tiny.bin"_s, u"tiny.bin"_s, {}}, u'0'), u"tiny.bin Kb  [NOR]"_s);
    // 1536000 / 1024 = 1500, grouped with the locale's thousands separator: "1.500" in Spanish,
    // "1,500" in English.
    EXPECT_EQ(line(E{u"big.bin"_s, u"big.bin"_s, {}}, u'0'), u"big.bin 1.500Kb  [NOR]"_s);
    EXPECT_EQ(line(E{u"big.bin"_s, u"big.bin"_s, {}}, u'0', kEnglish), u"big.bin 1,500Kb  [NOR]"_s);
    // gone.bin does not exist, so LineaInfo gives no line.
    EXPECT_EQ(line(E{u"gone.bin"_s, u"gone.bin"_s, {}}, u'0'), u"<unchanged>"_s);
    EXPECT_EQ(line(E{u"big.bin"_s, u"big.bin"_s, {}}, u'4'), u"<unchanged>"_s);
}

// Mario.NES and mario.nes stay two entries, each with its own file. Two files sharing one
// description keep their own file and record name, and undescribed entries have an empty record
// name.
TEST_F(GameList, EntriesKeepTheFileTheyWereMadeFrom)
{
    file(u"Mario.NES"_s);
    file(u"mario.nes"_s);
    file(u"first.bin"_s);
    file(u"second.bin"_s);
    section({u"FIRST.BIN,\"Same\""_s, u"SECOND.BIN,\"Same\""_s});
    QStringList seen;
    for (const kv::EntradaJuego &e : scan(u'0', {u"*.NES"_s, u"*.BIN"_s}).entradas)
        seen << e.texto + u'|' + e.archivo + u'|' + e.nombre;
    EXPECT_EQ(sorted(seen), (QStringList{u"Mario.NES|Mario.NES|"_s, u"mario.nes|mario.nes|"_s,
                                         u"Same|first.bin|FIRST.BIN"_s, u"Same|second.bin|SECOND.BIN"_s}));
}

namespace {

// Entries as "text|file" (the file is the text where no "|" is given), in the order found.
QList<kv::EntradaJuego> entries(const QStringList &found)
{
    QList<kv::EntradaJuego> out;
    for (const QString &f : found) {
        // Without a "|", first and last are the same part, so text and file are equal; the record
        // name is left empty.
        const QStringList parts = f.split(u'|');
        out.append({parts.first(), parts.last(), {}});
    }
    return out;
}

}  // namespace

// ordenarEntradas sorts by text with case folded, breaks ties by exact text, then sorts by file.
// Folding is case only: the Kelvin sign folds to k and ties with kart, which wins on code value,
// while É folds to é and sorts after zelda.
TEST(GameOrder, ByTextIgnoringCaseThenByTextAndFile)
{
    struct Case {
        const char *what;
        QStringList found;
        QStringList files;
    };
    const Case cases[] = {
        {"case ignored", {u"b.nes"_s, u"A.nes"_s, u"c.nes"_s}, {u"A.nes"_s, u"b.nes"_s, u"c.nes"_s}},
        {"one description, by file",
         {u"Same|z.nes"_s, u"Alpha|y.nes"_s, u"Same|a.nes"_s},
         {u"y.nes"_s, u"a.nes"_s, u"z.nes"_s}},
        {"texts equal but for case, capitals first",
         {u"mario.nes"_s, u"Mario.nes"_s, u"MARIO.NES"_s},
         {u"MARIO.NES"_s, u"Mario.nes"_s, u"mario.nes"_s}},
        {"a description among names",
         {u"zeta.nes"_s, u"The maze|maze.zip"_s},
         {u"maze.zip"_s, u"zeta.nes"_s}},
        {"digits before letters",
         {u"b.nes"_s, u"10 yard.nes"_s, u"1942.nes"_s},
         {u"10 yard.nes"_s, u"1942.nes"_s, u"b.nes"_s}},
        {"entries that move round in a cycle, one that stays",
         {u"c.nes"_s, u"a.nes"_s, u"b.nes"_s, u"d.nes"_s, u"e.nes"_s, u"E.NES"_s},
         {u"a.nes"_s, u"b.nes"_s, u"c.nes"_s, u"d.nes"_s, u"E.NES"_s, u"e.nes"_s}},
        {"found backwards",
         {u"e"_s, u"d"_s, u"c"_s, u"b"_s, u"a"_s},
         {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}},
        {"texts beyond ASCII, folded as the others",
         {u"zelda"_s, u"\u00C9clair|b"_s, u"\u00E9mile"_s, u"\u212Aart|k1"_s, u"kart|k2"_s,
          u"\u00E9clair|c"_s, u"Emile"_s},
         {u"Emile"_s, u"k2"_s, u"k1"_s, u"zelda"_s, u"b"_s, u"c"_s, u"\u00E9mile"_s}},
        {"an ASCII text against one whose folding gives ASCII",
         {u"Zz"_s, u"z\u212A"_s},
         {u"z\u212A"_s, u"Zz"_s}},
        {"nothing", {}, {}},
    };
    // Each case sorts its own copy and compares the files in order, naming the case when it fails.
    for (const Case &c : cases) {
        QList<kv::EntradaJuego> list = entries(c.found);
        kv::ordenarEntradas(list);
        EXPECT_EQ(column(list, &kv::EntradaJuego::archivo), c.files) << c.what;
    }
}

// filaDeArchivo matches the file field exactly, case included, and returns its index or -1. A text
// never counts as a file.
TEST(GameOrder, TheRowOfAFileIsFoundByTheFileNotTheText)
{
    const QList<kv::EntradaJuego> list =
        entries({u"Same|cohete.nes"_s, u"Same|pinball.nes"_s, u"pinball.nes|PINBALL.NES"_s});
    const std::pair<QString, qsizetype> cases[] = {
        {u"pinball.nes"_s, 1},                   // not the entry whose text it is
        {u"PINBALL.NES"_s, 2},                   // capitals make another file
        {u"cohete.nes"_s, 0},  {u"Same"_s, -1},  // a text is no file
        {u"gone.nes"_s, -1},   {QString(), -1},
    };
    for (const auto &[file, row] : cases)
        EXPECT_EQ(kv::filaDeArchivo(list, file), row) << file.toStdString();
    EXPECT_EQ(kv::filaDeArchivo({}, u"cohete.nes"_s), -1);
}

// llenar sorts the entries, so a.nes comes first. entrada() returns a pointer to a shown row, or
// nullptr outside the shown rows. filaDe() finds a shown row by its file, and the display role
// carries the text.
TEST(GameOrder, TheModelShowsEachRecordInOrderAndGivesItBack)
{
    kv::Fichas fichas;
    kv::ModeloJuegos model(fichas, nullptr);
    model.llenar(entries({u"Same|b.nes"_s, u"a.nes"_s, u"Same|c.nes"_s}), u"NES"_s);
    ASSERT_EQ(model.rowCount(), 3);
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.index(row).data().toString() + u'|' + model.entrada(row)->archivo;
    EXPECT_EQ(shown, (QStringList{u"a.nes|a.nes"_s, u"Same|b.nes"_s, u"Same|c.nes"_s}));
    EXPECT_EQ(model.filaDe(u"c.nes"_s), 2);
    EXPECT_EQ(model.entrada(-1), nullptr);
    EXPECT_EQ(model.entrada(3), nullptr);
    EXPECT_FALSE(model.index(0).data(Qt::EditRole).isValid()) << "the list is not edited in place";

    // Narrowed by words, rows and files still meet.
    model.filtrar(u"same"_s);
    // filtrar keeps the rows whose text or file holds every word. rows and filaDe count only the
    // kept rows, while enVista still reports the 3 rows of the view before the words are applied.
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.entrada(1)->archivo, u"c.nes"_s);
    EXPECT_EQ(model.filaDe(u"c.nes"_s), 1);
    EXPECT_EQ(model.filaDe(u"a.nes"_s), -1);
    EXPECT_EQ(model.enVista(), 3);
    // Clears the words so the view test below starts from the whole list.
    model.filtrar(QString());

    // Through a view, rows and files still meet: the favourite c.nes is the one row.
    fichas.ficha(u"NES"_s, u"c.nes"_s).favorito = true;
    // Fichas keeps a record per system and file, such as favorito. ponerVista chooses the view and
    // verVista applies it to the model.
    fichas.ponerVista(u"NES"_s, kv::Vista::Favoritos);
    model.verVista();
    ASSERT_EQ(model.rowCount(), 1);
    // total counts every filled entry, whatever the view shows.
    EXPECT_EQ(model.total(), 3);
    EXPECT_EQ(model.entrada(0)->archivo, u"c.nes"_s);
    EXPECT_TRUE(model.index(0).data(kv::ModeloJuegos::RolFavorito).toBool());
    EXPECT_EQ(model.filaDe(u"c.nes"_s), 0);
    EXPECT_EQ(model.filaDe(u"a.nes"_s), -1) << "not in the view";

    // vaciar removes every row, so no file can be found afterwards.
    model.vaciar();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.filaDe(u"c.nes"_s), -1);
}

// plegar lowercases and strips the accent from é and É but keeps æ and ø. palabrasFiltro splits on
// blanks, folds each word and drops empty ones. pasaFiltro needs every word to appear somewhere in
// the text, which here is the description and the file joined by a newline.
TEST(GameFilter, WordsFoldedFindTextOrFileWhateverCaseAndAccents)
{
    EXPECT_EQ(kv::plegar(u"Pokémon ZÉLDA Ærø"_s), u"pokemon zelda ærø"_s);
    EXPECT_EQ(kv::palabrasFiltro(u"  Street   FIGHTER "_s), (QStringList{u"street"_s, u"fighter"_s}));
    EXPECT_TRUE(kv::palabrasFiltro(u"   "_s).isEmpty());
    const QString juego = kv::plegar(u"Pokémon Rojo"_s) + u'\n' + kv::plegar(u"POKERED.gb"_s);
    const struct {
        QString tecleado;
        bool pasa;
    } casos[] = {
        {u"pokemon"_s, true},       {u"POKÉMON rojo"_s, true}, {u"rojo pokemon"_s, true},  // any order
        {u"pokered"_s, true},                                                              // the file's name
        {u"pokemon azul"_s, false},                                                        // every word
        {u"rojopoke"_s, false},     {u"n\nrojo"_s, false},  // nor across the two
        {QString(), true},
    };
    // The case "n\nrojo" expects a miss, so a typed newline stays inside the word and cannot match
    // across the description and the file. An empty entry has no words and passes.
    for (const auto &c : casos)
        EXPECT_EQ(kv::pasaFiltro(juego, kv::palabrasFiltro(c.tecleado)), c.pasa) << c.tecleado.toStdString();
}

// b.nes and c.nes are favourites, so the favourites view holds two games and the word mario
// narrows it to b.nes. The words survive a later llenar and verVista until filtrar clears them.
TEST(GameFilter, TheModelNarrowsTheViewAndKeepsTheWordsAcrossAFill)
{
    kv::Fichas fichas;
    fichas.ficha(u"NES"_s, u"b.nes"_s).favorito = true;
    fichas.ficha(u"NES"_s, u"c.nes"_s).favorito = true;
    kv::ModeloJuegos model(fichas, nullptr);
    const QList<kv::EntradaJuego> juegos =
        entries({u"Super Mario|a.nes"_s, u"Mario Bros|b.nes"_s, u"Zelda|c.nes"_s});
    model.llenar(juegos, u"NES"_s);
    model.filtrar(u"mario"_s);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.enVista(), 3);
    fichas.ponerVista(u"NES"_s, kv::Vista::Favoritos);
    model.verVista();
    ASSERT_EQ(model.rowCount(), 1) << "the favourites that hold the word";
    EXPECT_EQ(model.entrada(0)->archivo, u"b.nes"_s);
    // enVista counts the view's rows before the words are applied: here the two favourites.
    EXPECT_EQ(model.enVista(), 2);
    model.llenar(juegos, u"NES"_s);
    EXPECT_EQ(model.rowCount(), 1) << "a list filled again keeps the words";
    model.filtrar(QString());
    EXPECT_EQ(model.rowCount(), 2);
}
