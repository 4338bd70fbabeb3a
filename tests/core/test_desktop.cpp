#include "core/platform/desktop.h"
#include "core/platform/processes.h"
#include "core/platform/programs.h"
#include "support/programfolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <chrono>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(WebAddress, OnlyWebAndMailAddressesAreOpened)
{
    const struct {
        QString text;
        std::optional<QString> address;
    } rows[] = {
        {u"http://www.example.org/nes"_s, u"http://www.example.org/nes"_s},
        {u"  https://example.org  "_s, u"https://example.org"_s},
        {u"www.example.org"_s, u"http://www.example.org"_s},
        {u"ftp://ftp.example.org/roms"_s, u"ftp://ftp.example.org/roms"_s},
        {u"mailto:autor@example.org"_s, u"mailto:autor@example.org"_s},
        {QString(), std::nullopt},
        {u"   "_s, std::nullopt},
        {u"file:///etc/passwd"_s, std::nullopt},
        {u"/usr/bin/xterm"_s, std::nullopt},
        {u"javascript:alert(1)"_s, std::nullopt},
    };
    for (const auto &r : rows)
        EXPECT_EQ(kv::webAddress(r.text), r.address) << r.text.toStdString();
}

// The trash of a home of the test's own, on the same file system as the files it takes.
class Trash : public ::testing::Test {
protected:
    ProgramFolder folder;
    QByteArray oldHome = qgetenv("HOME");
    QByteArray oldData = qgetenv("XDG_DATA_HOME");

    void SetUp() override
    {
        qputenv("HOME", QFile::encodeName(folder.file(u"home"_s)));
        qunsetenv("XDG_DATA_HOME");
        QDir(folder.path()).mkpath(u"home/.local/share"_s);
    }
    void TearDown() override
    {
        qputenv("HOME", oldHome);
        if (!oldData.isEmpty())
            qputenv("XDG_DATA_HOME", oldData);
    }
};

TEST_F(Trash, AFileOrAWholeFolderGoesWhereTheFileManagerRestoresIt)
{
    folder.writeBytes(u"game.nes"_s, "rom");
    QDir(folder.path()).mkpath(u"ZELDA/saves"_s);
    folder.writeBytes(u"ZELDA/saves/one"_s, "save");
    for (const QString &name : {u"game.nes"_s, u"ZELDA"_s}) {
        ASSERT_TRUE(kv::moveToTrash(QFile::encodeName(folder.file(name))).ok());
        EXPECT_FALSE(QFileInfo::exists(folder.file(name)));
        EXPECT_TRUE(QFileInfo::exists(folder.file(u"home/.local/share/Trash/files/"_s + name)));
        EXPECT_TRUE(
            QFileInfo::exists(folder.file(u"home/.local/share/Trash/info/"_s + name + u".trashinfo"_s)));
    }
    EXPECT_EQ(folder.bytes(u"home/.local/share/Trash/files/ZELDA/saves/one"_s), "save");
    // The info file tells the file manager where to put it back.
    const QByteArray info =
        "[Trash Info]\nPath=" + QFile::encodeName(folder.file(u"game.nes"_s)) + "\nDeletionDate=";
    EXPECT_TRUE(folder.bytes(u"home/.local/share/Trash/info/game.nes.trashinfo"_s).startsWith(info));

    // A second game of the same name takes another name in the trash, the first stays.
    folder.writeBytes(u"game.nes"_s, "second");
    ASSERT_TRUE(kv::moveToTrash(QFile::encodeName(folder.file(u"game.nes"_s))).ok());
    EXPECT_EQ(folder.bytes(u"home/.local/share/Trash/files/game.nes"_s), "rom");
    EXPECT_EQ(folder.bytes(u"home/.local/share/Trash/files/game.nes.2"_s), "second");
}

TEST_F(Trash, AMoveThatFailsLeavesTheFileAndSaysWhy)
{
    folder.writeBytes(u"game.nes"_s, "rom");
    // No trash can be made where a file stands in for the data folder.
    QDir(folder.file(u"home/.local/share"_s)).removeRecursively();
    folder.writeBytes(u"home/.local/share"_s, "");
    const kv::Status moved = kv::moveToTrash(QFile::encodeName(folder.file(u"game.nes"_s)));
    ASSERT_FALSE(moved.ok());
    EXPECT_TRUE(moved.failure().detail.contains(folder.file(u"game.nes"_s)));
    EXPECT_EQ(folder.bytes(u"game.nes"_s), "rom");
    EXPECT_FALSE(kv::moveToTrash(QFile::encodeName(folder.file(u"gone.nes"_s))).ok());
}

TEST_F(Trash, ALinkGoesItselfAndALongNameGetsAShorterOne)
{
    folder.writeBytes(u"target.nes"_s, "rom");
    QFile::link(folder.file(u"target.nes"_s), folder.file(u"link.nes"_s));
    ASSERT_TRUE(kv::moveToTrash(QFile::encodeName(folder.file(u"link.nes"_s))).ok());
    EXPECT_TRUE(QFileInfo(folder.file(u"home/.local/share/Trash/files/link.nes"_s)).isSymLink());
    EXPECT_EQ(folder.bytes(u"target.nes"_s), "rom");

    // 252 bytes, with a two-byte letter across the place where the name must be cut.
    const QString name = QString(244, u'a') + u"éé.nes"_s;
    ASSERT_EQ(QFile::encodeName(name).size(), 252);
    folder.writeBytes(name, "long");
    ASSERT_TRUE(kv::moveToTrash(QFile::encodeName(folder.file(name))).ok());
    EXPECT_FALSE(folder.exists(name));
    const QString cut = QString(244, u'a');  // with ".trashinfo", no more than 255 bytes
    EXPECT_EQ(folder.bytes(u"home/.local/share/Trash/files/"_s + cut), "long");
    EXPECT_TRUE(folder.bytes(u"home/.local/share/Trash/info/"_s + cut + u".trashinfo"_s)
                    .contains(QFile::encodeName(name).toPercentEncoding("/")));
}

TEST(VolumeTrash, OnlyFoldersOfTheUsersOwnAndNeverThroughALink)
{
    const QByteArray uid = QByteArray::number(::getuid());
    const auto mode = [](const QString &path) {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };

    {  // Missing: made private, with its two folders.
        ProgramFolder top;
        const auto trash = kv::volumeTrash(QFile::encodeName(top.path()));
        ASSERT_TRUE(trash.has_value());
        EXPECT_EQ(*trash, QFile::encodeName(top.path()) + "/.Trash-" + uid);
        EXPECT_TRUE(QFileInfo(QFile::decodeName(*trash + "/files")).isDir());
        EXPECT_EQ(mode(QFile::decodeName(*trash)), 0700u);
    }
    {  // Planted as a link to another folder: refused, the folder untouched.
        ProgramFolder top;
        QDir(top.path()).mkdir(u"elsewhere"_s);
        ::chmod(QFile::encodeName(top.file(u"elsewhere"_s)).constData(), 0755);
        QFile::link(top.file(u"elsewhere"_s), top.file(u".Trash-"_s + QString::fromLatin1(uid)));
        EXPECT_FALSE(kv::volumeTrash(QFile::encodeName(top.path())).has_value());
        EXPECT_EQ(mode(top.file(u"elsewhere"_s)), 0755u);
        EXPECT_FALSE(QFileInfo::exists(top.file(u"elsewhere/files"_s)));
    }
    {  // A real folder that others may enter: refused and left as it is.
        ProgramFolder top;
        const QString own = top.file(u".Trash-"_s + QString::fromLatin1(uid));
        QDir(top.path()).mkdir(u".Trash-"_s + QString::fromLatin1(uid));
        ::chmod(QFile::encodeName(own).constData(), 0755);
        EXPECT_FALSE(kv::volumeTrash(QFile::encodeName(top.path())).has_value());
        EXPECT_EQ(mode(own), 0755u);
    }
    {  // The administrator's sticky .Trash takes a folder per user.
        ProgramFolder top;
        QDir(top.path()).mkdir(u".Trash"_s);
        ::chmod(QFile::encodeName(top.file(u".Trash"_s)).constData(), 01777);
        EXPECT_EQ(kv::volumeTrash(QFile::encodeName(top.path())),
                  QFile::encodeName(top.path()) + "/.Trash/" + uid);
    }
    {  // A sticky folder reached through a link named .Trash is passed over.
        ProgramFolder top;
        QDir(top.path()).mkdir(u"shared"_s);
        ::chmod(QFile::encodeName(top.file(u"shared"_s)).constData(), 01777);
        QFile::link(top.file(u"shared"_s), top.file(u".Trash"_s));
        EXPECT_EQ(kv::volumeTrash(QFile::encodeName(top.path())),
                  QFile::encodeName(top.path()) + "/.Trash-" + uid);
        EXPECT_FALSE(QFileInfo::exists(top.file(u"shared/"_s + QString::fromLatin1(uid))));
    }
}

TEST(StartWatched, AProgramThatFailsAtOnceGivesItsStatusAndWords)
{
    int passes = 0;
    const auto s = kv::startWatched(
        {u"/bin/sh"_s, {u"-c"_s, u"echo 'x-terminal-emulator: not found' >&2; exit 4"_s}, {}}, 5000, 20,
        [&] { ++passes; });
    ASSERT_TRUE(s.ok());
    ASSERT_TRUE(s.value());
    EXPECT_TRUE(s.value()->failed());
    EXPECT_EQ(s.value()->exitCode, 4);
    EXPECT_EQ(s.value()->errorTail, "x-terminal-emulator: not found\n");
    EXPECT_LT(s.value()->elapsedMs, 4000);
}

TEST(StartWatched, AProgramStillRunningIsLetGoNeitherKilledNorOurs)
{
    ProgramFolder dir;
    const QString parent = dir.file(u"parent"_s);
    // After the watch it tells who its parent is, then writes to its error output, which is
    // refused now: it must live on all the same.
    const QString script =
        u"sleep 1; echo $PPID > '"_s + parent + u"'; echo late >&2; echo done >> '"_s + parent + u"'"_s;
    QElapsedTimer clock;
    clock.start();
    const auto s = kv::startWatched({u"/bin/sh"_s, {u"-c"_s, script}, {}}, 200, 20, [] {});
    EXPECT_LT(clock.elapsed(), 900);
    ASSERT_TRUE(s.ok());
    EXPECT_FALSE(s.value());
    for (int i = 0; i < 500 && !dir.bytes(u"parent"_s).contains("done"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(dir.bytes(u"parent"_s).contains("done"));
    EXPECT_NE(dir.bytes(u"parent"_s).split('\n').first().toLongLong(), qint64(::getpid()));
}

TEST(StartWatched, WhatCannotBeStartedFailsAtOnce)
{
    ProgramFolder dir;
    dir.writeBytes(u"plain"_s, "#!/bin/sh\n");
    dir.writeBytes(u"garbage"_s, "not a program");
    QFile::setPermissions(dir.file(u"garbage"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const struct {
        QString program;
        int number;
    } rows[] = {
        {u"/nonexistent/opener"_s, kv::err::FileNotFound},
        {u"no-such-opener-anywhere"_s, kv::err::FileNotFound},
        {dir.file(u"plain"_s), kv::err::PermissionDenied},
        {dir.file(u"garbage"_s), kv::err::PermissionDenied},
    };
    for (const auto &r : rows) {
        int passes = 0;
        const auto s = kv::startWatched({r.program, {}, {}}, 2000, 20, [&] { ++passes; });
        ASSERT_FALSE(s.ok()) << r.program.toStdString();
        EXPECT_EQ(s.failure().number, r.number) << r.program.toStdString();
    }
}

TEST(FindProgram, OnlyAnExecutableFileOnThePathThenTheExtraFolders)
{
    ProgramFolder bin, games, other;
    for (const ProgramFolder *f : {&bin, &games})
        f->writeBytes(u"fceux"_s, "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(bin.file(u"fceux"_s), QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(games.file(u"fceux"_s),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(QDir(other.path()).mkdir(u"fceux"_s));  // a folder of that name is no program
    ASSERT_TRUE(QDir(games.path()).mkdir(u"sub"_s));

    const QString path = u":"_s + other.path() + u"::"_s + bin.path();
    const struct {
        QString name, path;
        QStringList extra;
        QString found;
    } cases[] = {
        {u"fceux"_s, path, {games.path()}, games.file(u"fceux"_s)},
        {u"fceux"_s, games.path() + u':' + bin.path(), {}, games.file(u"fceux"_s)},
        {u"fceux"_s, path, {}, QString()},
        {u"mame"_s, path, {games.path()}, QString()},
        {QString(), path, {games.path()}, QString()},
        {u"../fceux"_s, games.file(u"sub"_s), {}, QString()},  // no climbing out of a folder
        {u"fceux"_s, u"."_s, {}, QString()},                   // nor a relative folder
    };
    for (const auto &c : cases)
        EXPECT_EQ(kv::findProgram(c.name, c.path, c.extra), c.found) << c.name.toStdString();
}
