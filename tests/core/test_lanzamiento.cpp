#include "core/base/folders.h"
#include "core/launch/descompresor.h"
#include "core/launch/espera.h"
#include "core/launch/lanzamiento.h"
#include "core/launch/lineacomando.h"
#include "core/platform/processes.h"
#include "core/platform/x11windows.h"
#include "support/programfolder.h"
#include "support/zips.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString kExe = u"/emus/nesemu/NESEMU"_s;

kv::DatosLanzamiento datos(QChar kind, const QString &game, bool described = false,
                           const QString &emulator = u"NESEMU"_s)
{
    kv::DatosLanzamiento d;
    d.emulador.tipo = kv::TipoEmulador(kind);
    d.emulador.EXE = kExe;
    d.emulador.PAR1 = u"-fs"_s;
    d.emulador.PAR2 = u"-snd"_s;
    d.emulador.ROM = u"/roms/nes/"_s;
    d.emulador.nombre = emulator;
    d.nombreJuego = game;
    d.archivoJuego = game;
    d.descrito = described;
    d.parametros = u"-pal"_s;
    return d;
}

QStringList filesIn(const QString &folder)
{
    QStringList out;
    for (const auto &e : kv::listFolder(folder, u"*"_s, kv::ListKind::FilesAndFolders)) {
        if (e.name != u"." && e.name != u"..")
            out << e.name;
    }
    out.sort();
    return out;
}

}  // namespace

TEST(CommandLine, EveryKindAsTheUserSeesItAndAsItIsStarted)
{
    kv::DatosLanzamiento zipped = datos(u'0', u"mario.zip"_s);
    zipped.archivoDescomprimido = u"/tmp/KV-TMP/MARIO.NES"_s;
    kv::DatosLanzamiento neoRageDescrito = datos(u'3', u"kof98"_s, true, u"NEORAGE"_s);
    neoRageDescrito.archivoJuego = u"KOF98.ZIP"_s;
    kv::DatosLanzamiento empty = datos(u'0', u"mario.nes"_s);
    empty.emulador.PAR1.clear();
    empty.emulador.PAR2.clear();
    empty.parametros.clear();
    const struct {
        kv::DatosLanzamiento d;
        const char16_t *text;
        const char16_t *program;
        QStringList args;
    } cases[] = {
        {datos(u'0', u"mario.nes"_s),
         u"/emus/nesemu/NESEMU -fs /roms/nes/mario.nes -snd -pal",
         u"/emus/nesemu/NESEMU",
         {u"-fs"_s, u"/roms/nes/mario.nes"_s, u"-snd"_s, u"-pal"_s}},
        {zipped,
         u"/emus/nesemu/NESEMU -fs /tmp/KV-TMP/mario.nes -snd -pal",
         u"/emus/nesemu/NESEMU",
         {u"-fs"_s, u"/tmp/KV-TMP/MARIO.NES"_s, u"-snd"_s, u"-pal"_s}},
        {datos(u'1', u"zelda"_s),
         u"/emus/nesemu/NESEMU -fs zelda -snd -pal",
         u"/emus/nesemu/NESEMU",
         {u"-fs"_s, u"zelda"_s, u"-snd"_s, u"-pal"_s}},
        {datos(u'2', u"pacman.zip"_s),
         u"NESEMU  -fs pacman -snd -pal",
         u"/emus/nesemu/NESEMU",
         {u"-fs"_s, u"pacman"_s, u"-snd"_s, u"-pal"_s}},
        {datos(u'2', u"pacman"_s, true),
         u"/emus/nesemu/NESEMU -fs pacman -snd -pal",
         u"/emus/nesemu/NESEMU",
         {u"-fs"_s, u"pacman"_s, u"-snd"_s, u"-pal"_s}},
        {datos(u'3', u"kof98.zip"_s, false, u"NeoRage"_s),
         u"/emus/nesemu/NESEMU -fs /roms/nes/kof98.zip -snd -pal",
         u"/emus/nesemu/NESEMU",
         {u"-fs"_s, u"/roms/nes/kof98.zip"_s, u"-snd"_s, u"-pal"_s}},
        {neoRageDescrito,
         u"/emus/nesemu/NESEMU -fs /roms/nes/kof98.zip -snd -pal",
         u"/emus/nesemu/NESEMU",
         {u"-fs"_s, u"/roms/nes/KOF98.ZIP"_s, u"-snd"_s, u"-pal"_s}},
        {datos(u'3', u"kof98.zip"_s),
         u"/emus/nesemu/NESEMU -fs kof98 -snd -pal",
         u"/emus/nesemu/NESEMU",
         {u"-fs"_s, u"kof98"_s, u"-snd"_s, u"-pal"_s}},
        {datos(u'7', u"anything.zip"_s), u"/emus/nesemu/NESEMU", u"/emus/nesemu/NESEMU", {}},
        {empty,
         u"/emus/nesemu/NESEMU  /roms/nes/mario.nes  ",
         u"/emus/nesemu/NESEMU",
         {u"/roms/nes/mario.nes"_s}},
        {datos(u'9', u"mario.nes"_s), u"", u"", {}},
    };
    for (const auto &c : cases) {
        const kv::LineaComando l = kv::construirLinea(c.d);
        EXPECT_EQ(l.texto, QString::fromUtf16(c.text));
        EXPECT_EQ(l.programa.program, QString::fromUtf16(c.program)) << l.texto.toStdString();
        EXPECT_EQ(l.programa.arguments, c.args) << l.texto.toStdString();
    }
}

TEST(CommandLine, NamesWithBlanksStayOneArgumentAndNothingRuns)
{
    kv::DatosLanzamiento d = datos(u'0', u"super mario $(touch x).nes"_s);
    d.emulador.ROM = u"/my roms/"_s;
    d.parametros = u"-x \"a b\" 'c d' e\\ f"_s;
    const kv::LineaComando l = kv::construirLinea(d);
    EXPECT_EQ(l.texto,
              u"/emus/nesemu/NESEMU -fs /my roms/super mario $(touch x).nes -snd -x \"a b\" 'c d' e\\ f"_s);
    EXPECT_EQ(l.programa.arguments, (QStringList{u"-fs"_s, u"/my roms/super mario $(touch x).nes"_s,
                                                 u"-snd"_s, u"-x"_s, u"a b"_s, u"c d"_s, u"e f"_s}));
}

TEST(CommandLine, TheEntrysOwnFileIsStartedAndNoNameReadsAsAnOption)
{
    // Two files that differ only in capitals: each entry starts its own.
    kv::DatosLanzamiento d = datos(u'0', u"mario.nes"_s);
    d.archivoJuego = u"Mario.NES"_s;
    kv::LineaComando l = kv::construirLinea(d);
    EXPECT_TRUE(l.texto.contains(u"/roms/nes/mario.nes -snd"_s));
    EXPECT_EQ(l.programa.arguments.at(1), u"/roms/nes/Mario.NES"_s);
    d.archivoJuego = u"mario.nes"_s;
    EXPECT_EQ(kv::construirLinea(d).programa.arguments.at(1), u"/roms/nes/mario.nes"_s);

    const struct {
        kv::DatosLanzamiento d;
        QString argument;
        bool option;
    } cases[] = {
        {datos(u'1', u"-createconfig"_s), u"./-createconfig"_s, false},
        {datos(u'2', u"-createconfig.zip"_s), u"./-createconfig"_s, false},
        {datos(u'3', u"-createconfig.zip"_s, false, u"NeoRage"_s), u"/roms/nes/-createconfig.zip"_s, false},
        {datos(u'3', u"-createconfig.zip"_s), u"./-createconfig"_s, true},
    };
    for (const auto &c : cases) {
        const kv::LineaComando line = kv::construirLinea(c.d);
        EXPECT_EQ(line.programa.arguments.at(1), c.argument) << line.texto.toStdString();
        EXPECT_EQ(line.juegoComoOpcion, c.option) << line.texto.toStdString();
        EXPECT_FALSE(line.texto.contains(u"./"_s)) << "the text keeps its form";
    }
    kv::DatosLanzamiento noFolder = datos(u'0', u"-x.nes"_s);
    noFolder.emulador.ROM.clear();
    EXPECT_EQ(kv::construirLinea(noFolder).programa.arguments.at(1), u"./-x.nes"_s);
}

TEST(ShellWords, SplitWithoutAShell)
{
    const struct {
        QString text;
        QStringList words;
    } cases[] = {
        {QString(), {}},
        {u"  -a   -b  "_s, {u"-a"_s, u"-b"_s}},
        {u"-o \"two words\""_s, {u"-o"_s, u"two words"_s}},
        {u"'$HOME' \"\\\"q\\\"\" a\\ b"_s, {u"$HOME"_s, u"\"q\""_s, u"a b"_s}},
        {u"x''y \"\""_s, {u"xy"_s, QString()}},
        {u"`ls`;rm"_s, {u"`ls`;rm"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kv::splitShellWords(c.text), c.words) << c.text.toStdString();
}

class Unzip : public ::testing::Test {
protected:
    ProgramFolder dir;
    QString zip = dir.file(u"game.zip"_s);
    QString target = dir.file(u"out"_s);
    int questions = 0;

    void SetUp() override { QDir(dir.path()).mkdir(u"out"_s); }
    int unzip(kv::Reemplazo answer = kv::Reemplazo::Si)
    {
        return kv::DescomprimirZip(zip, target, {.preguntar = true}, [&](const QString &) {
            ++questions;
            return answer;
        });
    }
};

TEST_F(Unzip, KeepsStoredFoldersUnlessToldNotTo)
{
    writeZip(zip,
             {{u"README.TXT"_s, "read me", {}}, {u"GAMES/"_s, {}, {}}, {u"GAMES/MARIO.NES"_s, "nes", {}}});
    EXPECT_EQ(unzip(), kv::unzip::Bien);
    EXPECT_EQ(filesIn(target), (QStringList{u"GAMES"_s, u"README.TXT"_s}));
    ProgramFolder out;
    writeZip(zip, {{u"A/B/C.NES"_s, "c", {}}});
    EXPECT_EQ(kv::DescomprimirZip(zip, out.path(), {.preguntar = true, .carpetas = false}, {}),
              kv::unzip::Bien);
    EXPECT_EQ(filesIn(out.path()), (QStringList{u"C.NES"_s}));
    EXPECT_EQ(kv::DescomprimirZip(zip, out.path(), {.preguntar = true, .listar = true}, {}),
              kv::unzip::Bien);  // listing only
    EXPECT_EQ(filesIn(out.path()), (QStringList{u"C.NES"_s}));
}

TEST_F(Unzip, TheReplaceQuestionsThreeAnswers)
{
    writeZip(zip, {{u"A.NES"_s, "new a", {}}, {u"B.NES"_s, "new b", {}}});
    const struct {
        kv::Reemplazo answer;
        int questions;
        const char *a;
        const char *b;
    } cases[] = {
        {kv::Reemplazo::No, 2, "old", "old"},
        {kv::Reemplazo::Si, 2, "new a", "new b"},
        {kv::Reemplazo::Ninguno, 1, "old", "old"},  // no further questions, nothing replaced
    };
    for (const auto &c : cases) {
        QFile::remove(dir.file(u"out/A.NES"_s));
        QFile::remove(dir.file(u"out/B.NES"_s));
        dir.writeBytes(u"out/A.NES"_s, "old");
        dir.writeBytes(u"out/B.NES"_s, "old");
        questions = 0;
        EXPECT_EQ(unzip(c.answer), kv::unzip::Bien);
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(dir.bytes(u"out/A.NES"_s), QByteArray(c.a));
        EXPECT_EQ(dir.bytes(u"out/B.NES"_s), QByteArray(c.b));
    }
}

TEST_F(Unzip, DamagedMissingAndEncryptedArchivesGiveTheirNumbers)
{
    EXPECT_EQ(unzip(), kv::unzip::NoEncontrado);
    dir.writeBytes(u"game.zip"_s, "PK\x03\x04 this is no archive at all");
    EXPECT_EQ(unzip(), kv::unzip::Danado);
    writeZip(zip, {{u"A.NES"_s, QByteArray(100000, 'a'), {}}});
    QFile f(zip);
    ASSERT_TRUE(f.resize(f.size() / 2));
    EXPECT_EQ(unzip(), kv::unzip::Danado);
    EXPECT_TRUE(filesIn(target).isEmpty());  // no half file stays

    writeZip(zip, {{u"SECRET.NES"_s, "hidden", {}}}, "password");
    EXPECT_EQ(unzip(), kv::unzip::Cifrado);
    EXPECT_TRUE(filesIn(target).isEmpty());
}

TEST_F(Unzip, DamagedDataLeavesNoFileAndIsNeverSuccess)
{
    QByteArray game;
    for (int i = 0; i < 20000; ++i)
        game += QByteArray::number(i * 7919 % 10007);
    for (const qsizetype where : {qsizetype(200), qsizetype(2000)}) {
        writeZip(zip, {{u"GAME.NES"_s, game, {}}});
        QByteArray bytes = dir.bytes(u"game.zip"_s);
        bytes[where] = static_cast<char>(bytes.at(where) ^ 0x55);
        dir.writeBytes(u"game.zip"_s, bytes);
        EXPECT_EQ(unzip(), kv::unzip::Danado) << "a byte spoilt at " << where;
        EXPECT_TRUE(filesIn(target).isEmpty());
    }
}

TEST_F(Unzip, AnArchiveOfTooManyEntriesOrFoldersIsRefusedBeforeAnythingIsWritten)
{
    QList<ZipEntry> entries;
    for (qsizetype i = 0; i <= kv::kMaxEntradasZip; ++i)
        entries.append({u"e"_s + QString::number(i), {}, {}});
    // Few entries, each deep in folders of its own: more folders than any game.
    QList<ZipEntry> folders;
    const qsizetype perEntry = kv::kMaxProfundidadZip;
    for (qsizetype i = 0; i <= kv::kMaxEntradasZip / perEntry; ++i)
        folders.append({QString::number(i) + u'/' + u"d/"_s.repeated(perEntry - 1) + u"GAME.NES"_s, "g", {}});
    for (const auto &archive : {entries, folders}) {
        writeZip(zip, archive);
        EXPECT_EQ(unzip(), kv::unzip::Rechazado);
        EXPECT_TRUE(filesIn(target).isEmpty());
    }
}

namespace {

// A name of `bytes` bytes in folders of 200 bytes, deep enough to hold it.
QString longName(qsizetype bytes)
{
    QString name;
    while (bytes - name.size() > 255)
        name += QString(200, u'a') + u'/';
    return name + QString(bytes - name.size(), u'b');
}

}  // namespace

TEST_F(Unzip, NamesDeeperOrLongerThanAnyGamesAreRefusedBeforeAnythingIsWritten)
{
    const auto deep = [](qsizetype folders) { return QString(u"d/"_s).repeated(folders); };
    const struct {
        const char *what;
        bool sevenZip;
        QString name;
        int result;
    } rows[] = {
        {"as deep as allowed", false, deep(kv::kMaxProfundidadZip) + u"GAME.NES"_s, kv::unzip::Bien},
        {"one folder deeper", false, deep(kv::kMaxProfundidadZip + 1) + u"GAME.NES"_s, kv::unzip::RutaLarga},
        {"a folder entry one deeper", false, deep(kv::kMaxProfundidadZip + 1), kv::unzip::RutaLarga},
        {"one folder deeper in a 7z", true, deep(kv::kMaxProfundidadZip + 1) + u"GAME.NES"_s,
         kv::unzip::RutaLarga},
        {"the 30,000 folders seen", false, deep(30000) + u"GAME.NES"_s, kv::unzip::RutaLarga},
        {"as long as allowed", false, longName(kv::kMaxRutaZip), kv::unzip::Bien},
        {"one byte longer", false, longName(kv::kMaxRutaZip + 1), kv::unzip::RutaLarga},
        {"\"./\" takes no depth", false, u"./"_s.repeated(100) + u"GAME.NES"_s, kv::unzip::Bien},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        // A sound entry first: a refusal takes back nothing, as nothing was written.
        const QList<ZipEntry> entries{{u"README.TXT"_s, "r", {}}, {r.name, "game", {}}};
        if (r.sevenZip)
            write7z(zip, entries);
        else
            writeZip(zip, entries);
        EXPECT_EQ(unzip(), r.result);
        EXPECT_EQ(filesIn(target).size(), r.result == kv::unzip::Bien ? 2 : 0);
    }
}

// However the archive is made, the window is told as each entry goes, so that it keeps
// drawing, and the count reaches its total: entries without data and entries left out count too.
TEST_F(Unzip, ProgressIsToldForEveryEntryUpToTheTotal)
{
    QList<ZipEntry> folders, empty, leftOut;
    for (int i = 0; i < 200; ++i) {
        folders.append({u"F"_s + QString::number(i) + u'/', {}, {}});
        empty.append({u"E"_s + QString::number(i), {}, {}});
    }
    leftOut = {{u"../OUT.BIN"_s, QByteArray(300000, 'x'), {}}, {u"GAME.NES"_s, "game", {}}};
    const struct {
        const char *what;
        QList<ZipEntry> entries;
        bool sevenZip;
    } rows[] = {
        {"folders", folders, false},
        {"empty files", empty, false},
        {"data left out", leftOut, false},
        {"data left out of a solid 7z", leftOut, true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        QDir(target).removeRecursively();
        QDir().mkpath(target);
        if (r.sevenZip)
            write7z(zip, r.entries);
        else
            writeZip(zip, r.entries);
        QList<std::pair<qint64, qint64>> told;
        (void)kv::DescomprimirZip(zip, target, {.preguntar = true}, {}, [&](qint64 hechos, qint64 total) {
            told.append({hechos, total});
        });
        ASSERT_GE(told.size(), r.entries.size());
        EXPECT_GT(told.last().second, 0);
        EXPECT_EQ(told.last().first, told.last().second);
    }
}

TEST(ExtractionSpace, AlwaysLeavesTheSmallerOfOneGibAndFivePercent)
{
    constexpr qint64 kGiB = qint64(1) << 30;
    const std::tuple<qint64, qint64, qint64> rows[] = {
        {10 * kGiB, 100 * kGiB, 9 * kGiB},  // 5 % would be 5 GiB: 1 GiB stays
        {1000, 10000, 500},                 // 5 % of a small volume
        {100, 10000, 100 - 500},            // already too full: nothing may be written
    };
    for (const auto &[libres, total, utilizable] : rows)
        EXPECT_EQ(kv::espacioUtilizable(libres, total), utilizable);
}

TEST(ExtractionFolder, AnotherUsersFolderNeverBlocksThisUser)
{
    ProgramFolder temp;
    ProgramFolder elsewhere;
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    EXPECT_EQ(kv::carpetaExtraccion(), temp.file(u"KV-TMP"_s));
    // Something not ours stands in its place: this user gets a folder of their own beside it.
    QFile::link(elsewhere.path(), temp.file(u"KV-TMP"_s));
    const QString propia = kv::carpetaExtraccion();
    qunsetenv("TMPDIR");
    EXPECT_TRUE(propia.startsWith(temp.file(u"KV-TMP-"_s))) << propia.toStdString();
    EXPECT_TRUE(kv::crearCarpetaPropia(propia));
}

TEST_F(Unzip, NothingIsWrittenOutsideTheTarget)
{
    writeZip(zip, {{u"../escaped.txt"_s, "x", {}},
                   {u"/tmp/absolute-kv-test.txt"_s, "x", {}},
                   {u"sub/../../escaped2.txt"_s, "x", {}},
                   {u"out-link"_s, {}, u"../../"_s},
                   {u"abs-link"_s, {}, u"/etc"_s},
                   {u"inside-link"_s, {}, u"sub/x"_s},
                   {u"self"_s, {}, u"."_s},
                   {u"through-self"_s, {}, u"self/.."_s},  // climbs out through the link before it
                   {u"GOOD.NES"_s, "good", {}}});
    EXPECT_EQ(unzip(), kv::unzip::Aviso);
    EXPECT_EQ(filesIn(dir.path()), (QStringList{u"game.zip"_s, u"out"_s}));
    EXPECT_FALSE(QFile::exists(u"/tmp/absolute-kv-test.txt"_s));
    EXPECT_EQ(filesIn(target), (QStringList{u"GOOD.NES"_s}));  // games need no links: none is made

    // A link already in the target is never written through.
    QFile::link(dir.path(), dir.file(u"out/trap"_s));
    writeZip(zip, {{u"trap/escaped.txt"_s, "x", {}}});
    EXPECT_EQ(unzip(), kv::unzip::Escritura);
    EXPECT_FALSE(dir.exists(u"escaped.txt"_s));
}

TEST(UnpackedFile, TheFirstFileWhoseExtensionMatchesAPattern)
{
    const QStringList patterns{u"*.NES"_s, u"*.ZIP"_s};
    const struct {
        QList<ZipEntry> entries;
        const char16_t *chosen;
    } cases[] = {
        {{{u"README.TXT"_s, "r", {}}, {u"MARIO.NES"_s, "m", {}}}, u"MARIO.NES"},
        {{{u"README.TXT"_s, "r", {}}}, u""},
        {{{u"NESTED.ZIP"_s, "z", {}}, {u"GAME.NES"_s, "g", {}}}, u"GAME.NES"},
        {{{u"inner.zip"_s, "z", {}}}, u"inner.zip"},  // only a capital "ZIP" ending is passed over
        {{{u"GAMES/MARIO.NES"_s, "m", {}}}, u""},
        {{{u"noextension"_s, "m", {}}, {u"b.nes"_s, "b", {}}}, u"b.nes"},
    };
    for (const auto &c : cases) {
        ProgramFolder dir;
        writeZip(dir.file(u"g.zip"_s), c.entries);
        QDir(dir.path()).mkdir(u"x"_s);
        ASSERT_EQ(kv::DescomprimirZip(dir.file(u"g.zip"_s), dir.file(u"x"_s), {.preguntar = true}, {}), 0);
        const QString chosen = kv::elegirArchivoDescomprimido(dir.file(u"x"_s), patterns);
        EXPECT_EQ(QFileInfo(chosen).fileName(), QString::fromUtf16(c.chosen));
    }
    EXPECT_TRUE(kv::elegirArchivoDescomprimido(u"/nonexistent-kv"_s, patterns).isEmpty());
}

TEST(ExtractionFolder, ClearedOnlyWhenItIsAPlainFolderOfOurOwn)
{
    ProgramFolder dir;
    const QString folder = dir.file(u"KV-TMP"_s);
    ProgramFolder victim;
    victim.writeBytes(u"precious.txt"_s, "p");
    QDir().mkpath(folder + u"/sub/deeper"_s);
    dir.writeBytes(u"KV-TMP/a.nes"_s, "a");
    dir.writeBytes(u"KV-TMP/sub/deeper/b.nes"_s, "b");
    QFile::setPermissions(dir.file(u"KV-TMP/a.nes"_s), QFile::ReadOwner);
    QFile::setPermissions(folder + u"/sub"_s, QFile::ReadOwner | QFile::ExeOwner);
    QFile::link(victim.path(), folder + u"/sub/deeper/link"_s);
    // Sub-folders and all go, read-only ones too; a link inside is removed, never followed.
    kv::limpiarCarpeta(folder);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(victim.exists(u"precious.txt"_s));

    QDir().mkdir(folder);
    dir.writeBytes(u"KV-TMP/kept.nes"_s, "k");
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    kv::limpiarCarpeta(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(filesIn(folder), (QStringList{u"kept.nes"_s}));

    // A link planted in the shared temporary folder is neither cleared nor unpacked into.
    const QString planted = dir.file(u"planted"_s);
    QFile::link(victim.path(), planted);
    kv::limpiarCarpeta(planted);
    EXPECT_TRUE(victim.exists(u"precious.txt"_s));
    EXPECT_FALSE(kv::crearCarpetaPropia(planted));
    EXPECT_TRUE(kv::crearCarpetaPropia(dir.file(u"fresh"_s)));
}

// A tree deeper than the descriptors the process may hold and than the longest path: what an
// older unpacking, or an emulator, may have left in the folder.
TEST(ExtractionFolder, ClearedAtAnyDepth)
{
    ProgramFolder dir;
    ProgramFolder victim;
    victim.writeBytes(u"precious.txt"_s, "p");
    const QString folder = dir.file(u"KV-TMP"_s);
    ASSERT_TRUE(QDir().mkdir(folder));
    constexpr int kLevels = 300;
    const QByteArray level = QByteArray(20, 'n');
    int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < kLevels && fd >= 0; ++i) {
        ::close(::openat(fd, "a.nes", O_WRONLY | O_CREAT, 0644));
        ::mkdirat(fd, "side", 0755);
        ::mkdirat(fd, level.constData(), 0755);
        const int next = ::openat(fd, level.constData(), O_RDONLY | O_DIRECTORY);
        if (i == kLevels / 2)
            ::fchmod(fd, 0500);  // read-only on the way down
        ::close(fd);
        fd = next;
    }
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::symlinkat(QFile::encodeName(victim.path()).constData(), fd, "link"), 0);
    ::close(fd);

    // A few descriptors more than are open now: far fewer than the levels.
    int highest = 0;
    for (const QString &n : QDir(u"/proc/self/fd"_s).entryList(QDir::Files | QDir::System))
        highest = std::max(highest, n.toInt());
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    rlimit few = before;
    few.rlim_cur = static_cast<rlim_t>(highest + 16);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
    int steps = 0;
    kv::limpiarCarpeta(folder, [&] { ++steps; });
    ::setrlimit(RLIMIT_NOFILE, &before);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_GE(steps, 3 * kLevels);  // told of every entry, so that the window can keep drawing
    EXPECT_TRUE(victim.exists(u"precious.txt"_s));
    kv::limpiarCarpeta(folder);  // whatever stayed does not outlive the test
}

TEST(RunAndWait, AProgramThatCannotStartFailsAtOnce)
{
    int passes = 0;
    const auto s = kv::runAndWait({u"/nonexistent/emulator"_s, {}, {}}, false, 10, [&] { ++passes; });
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.failure().number, kv::err::FileNotFound);
    EXPECT_EQ(passes, 0);
}

TEST(RunAndWait, PassesRunUntilTheProgramHasEndedAndOnceMore)
{
    ProgramFolder dir;
    qputenv("KV_FAKE_SLEEP_MS", "300");
    qputenv("KV_FAKE_LOG", QFile::encodeName(dir.file(u"log"_s)));
    int passes = 0;
    QElapsedTimer clock;
    clock.start();
    const auto s =
        kv::runAndWait({QStringLiteral(FAKE_EMULATOR_PATH), {u"a b"_s}, {}}, true, 50, [&] { ++passes; });
    qunsetenv("KV_FAKE_SLEEP_MS");
    qunsetenv("KV_FAKE_LOG");
    EXPECT_TRUE(s.ok());
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_GE(passes, 3);
    EXPECT_LE(passes, 20);  // paused between passes, not spinning
    EXPECT_TRUE(dir.bytes(u"log"_s).contains("\na b\t0\n"));
}

TEST(RunAndWait, TheFinishedWindowIsFoundAndClosed)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display: ./test runs this under Xvfb";
    // A title of this process's own: the tests share one X display, and another test's wait may
    // close a window of a name it waits for.
    const QByteArray programa = "NESEMU" + QByteArray::number(::getpid());
    qputenv("KV_FAKE_WINDOW", "Finalizado - " + programa);
    int found = 0;
    QElapsedTimer clock;
    clock.start();
    const auto s = kv::runAndWait({QStringLiteral(FAKE_EMULATOR_PATH), {}, {}}, false, 50, [&] {
        found += kv::closeWindowsTitled(u"FINALIZADO - "_s + QString::fromLatin1(programa).toLower()) ? 1 : 0;
        if (clock.elapsed() > 10000)
            ADD_FAILURE() << "the window was not closed";
    });
    qunsetenv("KV_FAKE_WINDOW");
    EXPECT_TRUE(s.ok());
    EXPECT_GE(found, 1);
    EXPECT_FALSE(kv::closeWindowsTitled(u"No such window - anywhere"_s));
}

TEST(RunAndWait, AWindowThatTakesTheFinishedTitleLaterIsClosed)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display: ./test runs this under Xvfb";
    // The console window is there from the start and is renamed when its program ends. Its
    // program has a name of this process's own (see above).
    ProgramFolder dir;
    const QString programa = u"emu"_s + QString::number(::getpid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_EMULATOR_PATH), dir.file(programa)));
    qputenv("KV_FAKE_WINDOW", "Finalizado - " + programa.toLatin1());
    qputenv("KV_FAKE_RENAME_MS", "400");
    const kv::Espera espera{
        .oculta = false, .mensajeFinDOS = u"Finalizado"_s, .nombrePrograma = programa, .pasada = {}};
    const auto s = kv::EjecutaYEspera({dir.file(programa), {}, {}}, espera);
    qunsetenv("KV_FAKE_WINDOW");
    qunsetenv("KV_FAKE_RENAME_MS");
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.value().exitCode, 0) << "the renamed window was not asked to close";
}

TEST(RunAndWait, TheHiddenVariantHandlesEventsWhileItWaits)
{
    bool fired = false;
    QTimer::singleShot(20, [&] { fired = true; });
    qputenv("KV_FAKE_SLEEP_MS", "200");
    const kv::Espera oculta{
        .oculta = true, .mensajeFinDOS = u"Finalizado"_s, .nombrePrograma = u"fake_emulator"_s, .pasada = {}};
    const auto s = kv::EjecutaYEspera({QStringLiteral(FAKE_EMULATOR_PATH), {}, {}}, oculta);
    qunsetenv("KV_FAKE_SLEEP_MS");
    EXPECT_TRUE(s.ok());
    EXPECT_TRUE(fired);
    EXPECT_EQ(kv::EjecutaYEspera({u"/nonexistent/cvtgif15"_s, {}, {}}, oculta).failure().number,
              kv::err::FileNotFound);
}

TEST(RunAndWait, TheErrorOutputIsKeptBoundedWithWhenItWasLastWritten)
{
    const auto s = kv::runAndWait({u"/bin/sh"_s,
                                   {u"-c"_s, u"head -c 5000 /dev/zero | tr '\\0' x >&2; echo >&2; sleep 0.6; "
                                             u"echo 'last words' >&2; sleep 0.6"_s},
                                   {}},
                                  false, 50, [] {});
    ASSERT_TRUE(s.ok());
    const kv::ProcessEnd &end = s.value();
    EXPECT_EQ(end.errorTail.size(), kv::kErrorTailBytes);
    EXPECT_TRUE(end.errorTail.endsWith("xxx\nlast words\n"));
    EXPECT_GE(end.lastErrorMs, 500);
    EXPECT_GE(end.elapsedMs - end.lastErrorMs, 300);
    EXPECT_TRUE(kv::lastLines(end.errorTail) == QString(4096 - 12, u'x') + u"\nlast words"_s);
}

TEST(EmulatorFailure, ExplainedWhenItFailedAtOnceOrGaveItsReasonAtTheEnd)
{
    constexpr qint64 minute = 60'000;
    const struct {
        const char *what;
        int status;
        bool crashed;
        qint64 elapsed, lastError;
        bool explained;
    } rows[] = {
        {"a game played and quit", 0, false, 5 * minute, 1'000, false},
        {"a wrong parameter, silently", 3, false, 300, -1, true},
        {"a set checked for seconds, then refused", 2, false, 4'000, 3'900, true},
        {"a long load, then its reason", 2, false, 2 * minute, 2 * minute - 100, true},
        {"a crash in the middle of a game, with a message", 0, true, 10 * minute, 10 * minute - 50, true},
        {"start-up warnings, then a long game ended with a status of its own", 1, false, 5 * minute, 2'000,
         false},
        {"a status of its own after seconds, without a word", 1, false, 5'000, -1, false},
    };
    for (const auto &r : rows) {
        kv::ProcessEnd end;
        end.exitCode = r.status;
        end.crashed = r.crashed;
        end.elapsedMs = r.elapsed;
        end.lastErrorMs = r.lastError;
        EXPECT_EQ(kv::emuladorFallido(end), r.explained) << r.what;
    }
}

TEST_F(Unzip, NamesInTheDosCodePageKeepTheirLetters)
{
    // A zip entry named "Pokémon.nes" in code page 437 (é = 0x82), without the UTF-8 flag.
    const QByteArray name("Pok\x82mon.nes");
    const QByteArray data("rom");
    QByteArray local;
    const auto le16 = [](QByteArray &b, int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const auto le32 = [&](QByteArray &b, quint32 v) {
        le16(b, int(v & 0xFFFF));
        le16(b, int(v >> 16));
    };
    const quint32 crc = 0x79520FA1u;  // CRC-32 of "rom"
    QByteArray zipBytes("PK\x03\x04", 4);
    le16(zipBytes, 10);
    le16(zipBytes, 0);
    le16(zipBytes, 0);
    le16(zipBytes, 0);
    le16(zipBytes, 0);
    le32(zipBytes, crc);
    le32(zipBytes, 3);
    le32(zipBytes, 3);
    le16(zipBytes, int(name.size()));
    le16(zipBytes, 0);
    zipBytes += name + data;
    const int central = int(zipBytes.size());
    zipBytes += QByteArray("PK\x01\x02", 4);
    le16(zipBytes, 20);
    le16(zipBytes, 10);
    le16(zipBytes, 0);
    le16(zipBytes, 0);
    le16(zipBytes, 0);
    le16(zipBytes, 0);
    le32(zipBytes, crc);
    le32(zipBytes, 3);
    le32(zipBytes, 3);
    le16(zipBytes, int(name.size()));
    le16(zipBytes, 0);
    le16(zipBytes, 0);
    le16(zipBytes, 0);
    le16(zipBytes, 0);
    le32(zipBytes, 0);
    le32(zipBytes, 0);
    zipBytes += name;
    const int centralSize = int(zipBytes.size()) - central;
    zipBytes += QByteArray("PK\x05\x06", 4);
    le16(zipBytes, 0);
    le16(zipBytes, 0);
    le16(zipBytes, 1);
    le16(zipBytes, 1);
    le32(zipBytes, quint32(centralSize));
    le32(zipBytes, quint32(central));
    le16(zipBytes, 0);
    dir.writeBytes(u"game.zip"_s, zipBytes);
    EXPECT_EQ(unzip(), kv::unzip::Bien);
    EXPECT_EQ(filesIn(target), (QStringList{u"Pokémon.nes"_s}));
    // The same in the UTF-8 locale the program runs in.
    QDir(target).removeRecursively();
    QDir().mkpath(target);
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(unzip(), kv::unzip::Bien);
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(filesIn(target), (QStringList{u"Pokémon.nes"_s}));
}
