/*
 * Tests finding and reading the help and configuration files shown for an emulator.
 * candidatosVisor lists the names tried beside the executable, and buscarArchivoVisor returns the
 * first one that exists on disk. For a program under usr/games, the search also looks in its doc
 * folder and its home folders. leerTextoVisor reads the chosen file, unpacking gzip, up to its
 * first 32000 bytes. The Viewers fixture plants files under one test folder and writes gzip files
 * with libarchive, and named pipes check that no step blocks on one.
 */
#include "core/launch/visores.h"
#include "support/programfolder.h"

#include <QDir>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kv::TipoVisor;

namespace {

// A folder standing for the root of the system and the user's home: an emulator in
// ROOT/emus/NESEMU/, a distribution's program in ROOT/usr/games/.
class Viewers : public ::testing::Test {
protected:
    ProgramFolder root;

    kv::LugaresSistema lugares() const { return {root.path(), root.file(u"home"_s)}; }
    QString exe() const { return root.file(u"emus/NESEMU/NESEMU.EXE"_s); }

    // Creates the parent folders first, so names may include subfolders.
    void put(const QString &name, const QByteArray &bytes = "text") const
    {
        QDir(root.path()).mkpath(QFileInfo(name).path());
        root.writeBytes(name, bytes);
    }
    // Writes a raw gzip stream with a single entry holding exactly the given bytes, so the result
    // is a plain .gz and not a tar archive.
    void putGzip(const QString &name, const QByteArray &bytes) const
    {
        QDir(root.path()).mkpath(QFileInfo(name).path());
        archive *a = archive_write_new();
        archive_write_add_filter_gzip(a);
        archive_write_set_format_raw(a);
        ASSERT_EQ(archive_write_open_filename(a, QFile::encodeName(root.file(name)).constData()), ARCHIVE_OK);
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname(e, "data");
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_size(e, bytes.size());
        ASSERT_EQ(archive_write_header(a, e), ARCHIVE_OK);
        ASSERT_EQ(archive_write_data(a, bytes.constData(), size_t(bytes.size())), bytes.size());
        archive_entry_free(e);
        archive_write_free(a);
    }
    // Nobody ever writes to this FIFO, so a blocking open for reading would wait forever, which
    // the pipe tests rely on.
    void putFifo(const QString &name) const
    {
        QDir(root.path()).mkpath(QFileInfo(name).path());
        ASSERT_EQ(::mkfifo(QFile::encodeName(root.file(name)).constData(), 0644), 0);
    }
    // The file found, relative to the root, or "-" for none.
    QString found(TipoVisor tipo, const QString &program) const
    {
        const std::optional<QString> f = kv::buscarArchivoVisor(tipo, program, lugares());
        return f ? QDir(root.path()).relativeFilePath(*f) : u"-"_s;
    }
};

}  // namespace

// raizEjecutable drops only the last four characters when they form an extension such as .EXE or
// .COM. Help names begin with the stem's .TXT, .SPA and .ENG, then readme.txt, the stem's .DOC and
// readme. Configuration names are the stem's .INI and .CFG, then gen.ini and joy.cfg.
TEST(ViewerCandidates, StemAndOrder)
{
    EXPECT_EQ(kv::raizEjecutable(u"/e/NESEMU.EXE"_s), u"NESEMU"_s);
    EXPECT_EQ(kv::raizEjecutable(u"/e/NESEMU.COM"_s), u"NESEMU"_s);
    EXPECT_EQ(kv::raizEjecutable(u"/e/NESEMU.EXEC"_s), u"NESEMU."_s);  // only the last four go
    EXPECT_EQ(kv::raizEjecutable(u"/usr/games/fceux"_s), u"fceux"_s);  // no extension to lose

    const QStringList ayuda = kv::candidatosVisor(TipoVisor::Ayuda, u"/e/X.EXE"_s);
    ASSERT_EQ(ayuda.size(), 14);
    EXPECT_EQ(ayuda.mid(0, 6), (QStringList{u"/e/X.TXT"_s, u"/e/X.SPA"_s, u"/e/X.ENG"_s, u"/e/readme.txt"_s,
                                            u"/e/X.DOC"_s, u"/e/readme"_s}));
    EXPECT_EQ(ayuda.last(), u"/e/wrjvspsm doc"_s);
    EXPECT_EQ(kv::candidatosVisor(TipoVisor::Configuracion, u"/e/X.EXE"_s),
              (QStringList{u"/e/X.INI"_s, u"/e/X.CFG"_s, u"/e/gen.ini"_s, u"/e/joy.cfg"_s}));
}

// Each row wipes the emus folder and plants its files. The expected file is the earliest in
// candidatosVisor's order, matched whatever its letter case, and a folder bearing a candidate name
// is skipped.
TEST_F(Viewers, TheFirstCandidateOnDiskWinsIgnoringCase)
{
    const struct {
        const char *what;
        TipoVisor tipo;
        QStringList files;
        QString expected;
    } rows[] = {
        {"stem text before readme", TipoVisor::Ayuda, {u"readme.txt"_s, u"NESEMU.TXT"_s}, u"NESEMU.TXT"_s},
        {"a README without extension", TipoVisor::Ayuda, {u"README"_s, u"changes.txt"_s}, u"README"_s},
        {"any case", TipoVisor::Ayuda, {u"nesemu.spa"_s, u"README.TXT"_s}, u"nesemu.spa"_s},
        {"a folder of that name is passed over",
         TipoVisor::Ayuda,
         {u"readme.txt/x"_s, u"README"_s},
         u"README"_s},
        {"a folder of the first configuration name too",
         TipoVisor::Configuracion,
         {u"NESEMU.INI/x"_s, u"NESEMU.CFG"_s},
         u"NESEMU.CFG"_s},
        {"none of the names", TipoVisor::Ayuda, {u"manual.pdf"_s}, u"-"_s},
        {"stem CFG before gen.ini",
         TipoVisor::Configuracion,
         {u"gen.ini"_s, u"NESEMU.CFG"_s},
         u"NESEMU.CFG"_s},
        {"joy.cfg last", TipoVisor::Configuracion, {u"JOY.CFG"_s}, u"JOY.CFG"_s},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        QDir(root.file(u"emus"_s)).removeRecursively();
        for (const QString &f : r.files)
            put(u"emus/NESEMU/"_s + f);
        // A row expecting "-" keeps it bare, since found() gives "-" for none.
        const QString expected = r.expected == u"-"_s ? r.expected : u"emus/NESEMU/"_s + r.expected;
        EXPECT_EQ(found(r.tipo, exe()), expected);
    }
}

TEST_F(Viewers, ADistributionsProgramHasItsFilesWhereLinuxKeepsThem)
{
    const QString fceux = root.file(u"usr/games/fceux"_s);
    put(u"usr/games/fceux"_s);
    EXPECT_EQ(found(TipoVisor::Ayuda, fceux), u"-"_s);
    EXPECT_EQ(found(TipoVisor::Configuracion, fceux), u"-"_s);

    put(u"usr/share/doc/fceux/copyright"_s);
    putGzip(u"usr/share/doc/fceux/NEWS.gz"_s, "news");
    EXPECT_EQ(found(TipoVisor::Ayuda, fceux), u"usr/share/doc/fceux/NEWS.gz"_s);
    putGzip(u"usr/share/doc/fceux/README.gz"_s, "readme");
    EXPECT_EQ(found(TipoVisor::Ayuda, fceux), u"usr/share/doc/fceux/README.gz"_s);

    // Any configuration file of the program's folders, its own name first.
    put(u"home/.fceux/input.conf"_s);
    EXPECT_EQ(found(TipoVisor::Configuracion, fceux), u"home/.fceux/input.conf"_s);
    put(u"home/.fceux/FCEUX.CFG"_s);
    EXPECT_EQ(found(TipoVisor::Configuracion, fceux), u"home/.fceux/FCEUX.CFG"_s);
    put(u"home/.config/fceux/other.ini"_s);
    EXPECT_EQ(found(TipoVisor::Configuracion, fceux), u"home/.config/fceux/other.ini"_s);

    // The emulator's own folder still comes first, and a program elsewhere has no such places.
    put(u"usr/games/fceux.cfg"_s);
    EXPECT_EQ(found(TipoVisor::Configuracion, fceux), u"usr/games/fceux.cfg"_s);
    put(u"opt/fceux"_s);
    EXPECT_EQ(found(TipoVisor::Ayuda, root.file(u"opt/fceux"_s)), u"-"_s);
}

// The cut falls at 32000 bytes of the file, or of the unpacked gzip data. A character split by the
// cut is dropped, and recortado reports the cut. CR LF and lone CR both become LF. Only the blanks
// at the very end go; blanks before a line end and a final line end stay.
TEST_F(Viewers, TheTextShownIsTheFilesBeginningWithoutEndBlanks)
{
    const QByteArray big = QByteArray("\xc3\xb1", 2).repeated(16000) + "tail";  // 32004 bytes of UTF-8
    const struct {
        const char *what;
        QByteArray bytes;
        bool gzip;
        QString texto;
        bool recortado;
    } rows[] = {
        {"end blanks go, line ends stay", "a \r\nb\t  \r\n  ", false, u"a \nb\t  \n"_s, false},
        {"a lone CR ends a line, even before a CR LF", "a\rb\r\r\nc", false, u"a\nb\n\nc"_s, false},
        {"only blanks after the last line end", "uno   ", false, u"uno"_s, false},
        {"Windows-1252", "se\xf1or", false, u"señor"_s, false},
        {"cut at the limit, inside no character", big, false, QString(16000, u'ñ'), true},
        {"cut between the bytes of a character", "x" + big, false, u'x' + QString(15999, u'ñ'), true},
        {"exactly the limit", QByteArray(32000, 'z'), false, QString(32000, u'z'), false},
        {"a gzipped file, unpacked", "doc \n", true, u"doc \n"_s, false},
        {"a gzipped file past the limit", QByteArray(40000, 'g'), true, QString(32000, u'g'), true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        const QString name = r.gzip ? u"f.gz"_s : u"f.txt"_s;
        r.gzip ? putGzip(name, r.bytes) : put(name, r.bytes);
        const kv::Result<kv::TextoVisor> t = kv::leerTextoVisor(root.file(name));
        ASSERT_TRUE(t.ok()) << t.failure().detail.toStdString();
        EXPECT_EQ(t.value().texto, r.texto);
        EXPECT_EQ(t.value().recortado, r.recortado);
    }
}

// A directory, a missing file and a damaged gzip file each fail to read.
TEST_F(Viewers, WhatCannotBeReadFails)
{
    QDir(root.path()).mkpath(u"readme.txt"_s);
    put(u"bad.gz"_s, QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + "damaged");
    for (const QString &name : {u"readme.txt"_s, u"missing.txt"_s, u"bad.gz"_s}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(kv::leerTextoVisor(root.file(name)).ok());
    }
}

// Runs `call` while a guard waits a few seconds; should the call still be waiting on the pipe
// by then, the guard writes to it, so that a fault ends the test instead of hanging it. True
// when the call came back by itself.
template <typename Call> bool cameBackAlone(const QString &fifo, Call call)
{
    std::atomic<bool> done = false;
    std::atomic<bool> released = false;
    // The guard checks every 10 ms, 500 times at most, so it waits about five seconds before
    // releasing the pipe.
    std::thread guard([&] {
        for (int i = 0; i < 500 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (done)
            return;
        // Opening to write without waiting succeeds only while someone waits to read.
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            released = true;
            (void)::write(fd, "x", 1);
            ::close(fd);
        }
    });
    call();
    done = true;
    guard.join();
    // released is set only when a reader was still waiting on the pipe as the guard ran out of
    // time.
    return !released;
}

// A FIFO under the first help name is neither chosen nor opened. The search returns none, then
// readme.txt once that exists, and reading the FIFO directly fails at once with PathAccess.
TEST_F(Viewers, ANamedPipeIsPassedOverAndNeverWaitedOn)
{
    putFifo(u"emus/NESEMU/NESEMU.TXT"_s);
    const QString fifo = root.file(u"emus/NESEMU/NESEMU.TXT"_s);
    EXPECT_TRUE(cameBackAlone(fifo, [&] { EXPECT_EQ(found(TipoVisor::Ayuda, exe()), u"-"_s); }));
    put(u"emus/NESEMU/readme.txt"_s);
    EXPECT_TRUE(
        cameBackAlone(fifo, [&] { EXPECT_EQ(found(TipoVisor::Ayuda, exe()), u"emus/NESEMU/readme.txt"_s); }));

    // Given it all the same, the reading refuses it at once.
    EXPECT_TRUE(cameBackAlone(fifo, [&] {
        const kv::Result<kv::TextoVisor> leido = kv::leerTextoVisor(fifo);
        ASSERT_FALSE(leido.ok());
        EXPECT_EQ(leido.failure().number, kv::err::PathAccess);
    }));
}

// With only write permission, NESEMU.TXT still wins the search, so existence decides and not
// readability. The fault surfaces when reading it, as PermissionDenied.
TEST_F(Viewers, AFileThatIsThereButCannotBeReadIsFoundAndItsReadingSaysSo)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    put(u"emus/NESEMU/NESEMU.TXT"_s);
    put(u"emus/NESEMU/readme.txt"_s);
    QFile::setPermissions(root.file(u"emus/NESEMU/NESEMU.TXT"_s), QFile::WriteOwner);
    EXPECT_EQ(found(TipoVisor::Ayuda, exe()), u"emus/NESEMU/NESEMU.TXT"_s);
    const kv::Result<kv::TextoVisor> leido = kv::leerTextoVisor(root.file(u"emus/NESEMU/NESEMU.TXT"_s));
    ASSERT_FALSE(leido.ok());
    EXPECT_EQ(leido.failure().number, kv::err::PermissionDenied);
}
