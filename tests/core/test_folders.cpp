#include "core/base/folders.h"
#include "core/platform/folderlock.h"
#include "support/programfolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QStringList names(const QList<kv::FolderEntry> &entries)
{
    QStringList out;
    for (const auto &e : entries)
        out.append(e.name);
    out.sort();
    return out;
}

const kv::FolderEntry *find(const QList<kv::FolderEntry> &entries, const QString &name)
{
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const kv::FolderEntry &e) { return e.name == name; });
    return it == entries.end() ? nullptr : &*it;
}

}  // namespace

TEST(MatchesPattern, WildcardsAndLettersIgnoringCase)
{
    const struct {
        const char16_t *name;
        const char16_t *pattern;
        bool matches;
    } cases[] = {
        {u"GAME.ZIP", u"*.zip", true}, {u"game.Zip", u"*.ZIP", true},  {u"game.zip.bak", u"*.ZIP", false},
        {u"a.nes", u"?.NES", true},    {u"ab.nes", u"?.NES", false},   {u"readme", u"*", true},
        {u"readme", u"*.*", true},     {u"año.nes", u"AÑO.*", true},   {u"readme", u"*.NES", false},
        {u"año", u"AÑO.*", true},      {u"x.bin", u"*.b*n", true},     {u"ip", u"*.zip", false},
        {u".zip", u"*.ZIP", true},     {u"juego.ÑES", u"*.ñes", true}, {u"", u"*", true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(kv::matchesPattern(QString::fromUtf16(c.name), QString::fromUtf16(c.pattern)), c.matches)
            << QString::fromUtf16(c.name).toStdString();
    }
}

TEST(IsSingleName, OnlyANameThatStaysInItsFolder)
{
    const std::pair<QString, bool> rows[] = {
        {u"pacman"_s, true}, {u"..pacman"_s, true}, {QString(), false},
        {u"."_s, false},     {u".."_s, false},      {u"../pacman"_s, false},
    };
    for (const auto &[name, valid] : rows)
        EXPECT_EQ(kv::isSingleName(name), valid) << name.toStdString();
}

class ListFolder : public ::testing::Test {
protected:
    ProgramFolder folder;
    void SetUp() override
    {
        folder.writeBytes(u"a.nes"_s, "12345");
        folder.writeBytes(u"B.NES"_s, "");
        folder.writeBytes(u"c.txt"_s, "");
        folder.writeBytes(u".hidden.nes"_s, "");
        QDir dir(folder.path());
        dir.mkdir(u"game.nes"_s);
        dir.mkdir(u"Locked"_s);
        QFile::setPermissions(folder.file(u"Locked"_s), QFile::ReadOwner | QFile::ExeOwner);
        dir.mkdir(u".cache"_s);
        QFile::link(folder.file(u"game.nes"_s), folder.file(u"Linked"_s));
    }
};

TEST_F(ListFolder, FilesByPatternAreOrdinaryVisibleFilesWithTheirSizes)
{
    const auto entries = kv::listFolder(folder.path() + u'/', u"*.NES"_s, kv::ListKind::Files);
    EXPECT_EQ(names(entries), (QStringList{u"B.NES"_s, u"a.nes"_s}));
    EXPECT_EQ(find(entries, u"a.nes"_s)->size, 5);
}

TEST_F(ListFolder, EveryEntryWithItsAttributes)
{
    const auto entries = kv::listFolder(folder.path(), u"*"_s, kv::ListKind::FilesAndFolders);
    EXPECT_EQ(names(entries), (QStringList{u"."_s, u".."_s, u".cache"_s, u".hidden.nes"_s, u"B.NES"_s,
                                           u"Linked"_s, u"Locked"_s, u"a.nes"_s, u"c.txt"_s, u"game.nes"_s}));
    EXPECT_TRUE(kv::isPlainFolder(*find(entries, u"game.nes"_s)));
    EXPECT_TRUE(kv::isPlainFolder(*find(entries, u"Linked"_s)));
    EXPECT_FALSE(kv::isPlainFolder(*find(entries, u"Locked"_s)));
    EXPECT_FALSE(kv::isPlainFolder(*find(entries, u".cache"_s)));
    EXPECT_FALSE(kv::isPlainFolder(*find(entries, u"a.nes"_s)));
}

TEST_F(ListFolder, ANameThatIsNotUtf8KeepsItsBytes)
{
    const QByteArray latin1 = "Pok\xe9mon.nes";
    const QByteArray path = QFile::encodeName(folder.path()) + '/' + latin1;
    std::FILE *made = std::fopen(path.constData(), "w");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
    const auto entries = kv::listFolder(folder.path(), u"*.NES"_s, kv::ListKind::Files);
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [](const kv::FolderEntry &e) { return !e.nativeName.isEmpty(); });
    ASSERT_NE(it, entries.end());
    EXPECT_EQ(it->nativeName, latin1);
    EXPECT_TRUE(kv::existsNoFollow(QFile::encodeName(folder.path()) + '/' + it->nativeName));
    EXPECT_FALSE(kv::existsNoFollow(QFile::encodeName(folder.path() + u'/' + it->name)));
    EXPECT_TRUE(find(entries, u"a.nes"_s)->nativeName.isEmpty());
}

TEST_F(ListFolder, AMissingFolderListsNothing)
{
    EXPECT_TRUE(kv::listFolder(folder.file(u"nowhere/"_s), u"*"_s, kv::ListKind::FilesAndFolders).isEmpty());
}

TEST_F(ListFolder, PathsResolveIgnoringCase)
{
    const QString base = folder.path() + u'/';
    EXPECT_EQ(kv::resolvePath(base + u"A.NES"_s), base + u"a.nes"_s);
    EXPECT_EQ(kv::resolvePath(base + u"b.nes"_s), base + u"B.NES"_s);
    EXPECT_EQ(kv::resolvePath(base + u"c.txt"_s), base + u"c.txt"_s);
    EXPECT_EQ(kv::resolvePath(base + u"none.bin"_s), base + u"none.bin"_s);
    const kv::FolderIndex index(base);
    EXPECT_EQ(index.find(u"GAME.NES"_s), u"game.nes"_s);
    EXPECT_TRUE(index.find(u"other"_s).isEmpty());
}

TEST(FolderLock, OneHolderAtATimeAndAKilledHolderBlocksNobody)
{
    ProgramFolder folder;
    {
        const kv::FolderLock first(folder.path());
        EXPECT_TRUE(first.held());
        EXPECT_FALSE(kv::FolderLock(folder.path()).held());
    }
    EXPECT_TRUE(kv::FolderLock(folder.path()).held());

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const kv::FolderLock held(folder.path());
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(kv::FolderLock(folder.path()).held());
}
