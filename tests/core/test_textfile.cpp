/*
 * Tests the text-file helpers. decodeText chooses UTF-8 or Windows-1252 for a byte string,
 * splitLines and splitFields cut lines and comma fields, and encodeLines and withoutControls
 * prepare lines for writing. rewriteTextFile replaces a file by way of a Kaveli.tmp scratch file
 * beside it. The rewrite tests check the target after success and after each kind of failure,
 * expecting the old bytes intact and no scratch file left. POSIX calls (chmod, mkfifo, setrlimit,
 * geteuid) build the failing cases, so these tests need a Unix system.
 */
#include "core/base/textfile.h"
#include "support/programfolder.h"
#include "support/reescritura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using kv::Failure;

// A string that is not valid UTF-8 is decoded whole as Windows-1252. A leading UTF-8 byte order
// mark is dropped.
TEST(DecodeText, Utf8WhenValidElseWindows1252)
{
    EXPECT_EQ(kv::decodeText("Espa\xC3\xB1ol"), u"Español"_s);
    // 0x80 is the euro sign in Windows-1252, not a control character as in Latin-1.
    EXPECT_EQ(kv::decodeText("Espa\xF1ol \x80 \x93x\x94"), u"Español € “x”"_s);
    EXPECT_EQ(kv::decodeText("\xEF\xBB\xBFVACIO"), u"VACIO"_s);
}

// CR LF counts as one line end, and a final line end adds no empty line. An empty text gives no
// lines at all, while a lone line end gives one empty line.
TEST(SplitLines, AcceptsCrLfAndLf)
{
    const struct {
        const char *text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {u"a"_s, u"b"_s}},
        {"a\nb", {u"a"_s, u"b"_s}},
        {"\r\n", {QString()}},
        {"a\r\n\r\nb\r\n", {u"a"_s, QString(), u"b"_s}},
        {"a \r\n", {u"a "_s}},
        // No value keeps a CR, and a lone CR ends a line as old Mac files have it.
        {"a\r\r\nb", {u"a"_s, u"b"_s}},
        {"a\rb\r", {u"a"_s, u"b"_s}},
        {"a\r\rb", {u"a"_s, QString(), u"b"_s}},
        {"\r", {QString()}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kv::splitLines(QString::fromUtf8(c.text)), c.lines) << c.text;
}

// Decoding line by line keeps one Windows-1252 line from spoiling the UTF-8 lines around it. The
// closing CR then CR LF ends just one line, as splitLines treats it.
TEST(ReadTextLines, EachLineIsDecodedOnItsOwn)
{
    ProgramFolder folder;
    // One Windows-1252 line among UTF-8 ones, with every kind of line end.
    folder.writeBytes(u"mixed.txt"_s, "\xEF\xBB\xBF"
                                      "Espa\xC3\xB1ol\r\nEspa\xF1ol\rNi\xC3\xB1o\r\r\n");
    EXPECT_EQ(kv::readTextLines(folder.file(u"mixed.txt"_s)).value(),
              (QStringList{u"Español"_s, u"Español"_s, u"Niño"_s}));
}

// Unquoted fields are trimmed and quoted ones are not. Text after a closing quote, up to the
// comma, is dropped, and an unclosed quote runs to the line end. An empty line or a trailing comma
// still yields an empty field.
TEST(SplitFields, FollowsTheDataFileRules)
{
    const struct {
        QString line;
        QStringList fields;
    } cases[] = {
        {u"COHETE,\"Cohete espacial (1985)\""_s, {u"COHETE"_s, u"Cohete espacial (1985)"_s}},
        {u"  a , b  "_s, {u"a"_s, u"b"_s}},
        {u"\"x, y\"rest,w"_s, {u"x, y"_s, u"w"_s}},
        {u"\"  keep  \""_s, {u"  keep  "_s}},
        {u"\"unclosed, runs to the end"_s, {u"unclosed, runs to the end"_s}},
        {QString(), {QString()}},
        {u"a,"_s, {u"a"_s, QString()}},
        {u",\"\""_s, {QString(), QString()}},
        {u"K,Arcade,Emu A,-nosound -fs"_s, {u"K"_s, u"Arcade"_s, u"Emu A"_s, u"-nosound -fs"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kv::splitFields(c.line), c.fields) << c.line.toStdString();
}

// A directory and a FIFO are both refused as PathAccess; the test would hang if reading waited on
// the pipe for a writer. A file without a final line end still gives both of its lines.
TEST(ReadTextLines, ReportsTheFailureNumbers)
{
    ProgramFolder folder;
    EXPECT_EQ(kv::readTextLines(folder.file(u"missing.txt"_s)).failure().number, kv::err::FileNotFound);
    EXPECT_EQ(kv::readTextLines(folder.path()).failure().number, kv::err::PathAccess);
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file(u"pipe"_s)).constData(), 0600), 0);
    EXPECT_EQ(kv::readTextLines(folder.file(u"pipe"_s)).failure().number, kv::err::PathAccess);
    folder.writeBytes(u"a.txt"_s, "one\r\ntwo");
    EXPECT_EQ(kv::readTextLines(folder.file(u"a.txt"_s)).value(), (QStringList{u"one"_s, u"two"_s}));
}

// encodeLines ends every line with CR LF and turns an embedded LF or a stray CR into a blank, so
// that one value stays one line. Tabs, U+2028 and ESC pass unchanged. withoutControls blanks tab,
// U+2028, ESC and CR alike.
TEST(EncodeLines, LinesAreWrittenAsTheyAreButNeverSplit)
{
    EXPECT_EQ(kv::encodeLines({u"COHETE,\"Two\nlines\"\r"_s, u"tab\there \u2028 \x1b[0m"_s}),
              QByteArray("COHETE,\"Two lines\" \r\ntab\there \xe2\x80\xa8 \x1b[0m\r\n"));
    EXPECT_EQ(kv::withoutControls(u"tab\there \u2028 \x1b[0m\r"_s), u"tab here    [0m "_s);
}

// Each test starts with Kaveli.cfg holding one CR LF line and rewrites it with two lines, one of
// them non-ASCII so that the UTF-8 output shows.
class RewriteTextFile : public ::testing::Test {
protected:
    ProgramFolder folder;
    const QString target = folder.file(u"Kaveli.cfg"_s);
    const QByteArray original = "old line\r\n";
    const QStringList replacement{u"new"_s, u"líneas"_s};

    void SetUp() override { folder.writeBytes(u"Kaveli.cfg"_s, original); }
};

// The mode bits set before the rewrite must survive it, and the scratch file must be gone
// afterwards.
TEST_F(RewriteTextFile, WritesEveryLineWithCrLfAndKeepsThePermissions)
{
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(kv::rewriteTextFile(target, replacement).ok());
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s), QByteArray("new\r\nl\xC3\xADneas\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_FALSE(folder.exists(u"Kaveli.tmp"_s));
}

// The link itself stays and the file it points to gets the new lines, so the rewrite does not swap
// the link for a regular file.
TEST_F(RewriteTextFile, ALinkIsRewrittenAtItsTargetAndStaysALink)
{
    ASSERT_TRUE(QFile::rename(target, folder.file(u"real.cfg"_s)));
    ASSERT_TRUE(QFile::link(folder.file(u"real.cfg"_s), target));
    ASSERT_TRUE(kv::rewriteTextFile(target, replacement).ok());
    EXPECT_TRUE(QFileInfo(target).isSymLink());
    EXPECT_EQ(folder.lines(u"real.cfg"_s), replacement);
}

// The 4-byte limit makes the 14-byte replacement fail part way, which must come back as DiskFull.
// SIGXFSZ is ignored so that the over-limit write returns an error instead of ending the process.
// The limit and the handler are restored before any assertion, so a failing check cannot leave
// them in force.
TEST_F(RewriteTextFile, AWriteTheDiskRefusesLeavesTheOldFileAndNoScratch)
{
    // A file-size limit makes the system refuse the write part way, as a full disk would.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const kv::Status status = kv::rewriteTextFile(target, replacement);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.failure().number, kv::err::DiskFull);
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s), original);
    EXPECT_FALSE(folder.exists(u"Kaveli.tmp"_s));
}

// A read-only target is refused with PermissionDenied, and its bytes stay as they were.
TEST_F(RewriteTextFile, AReadOnlyFileIsNotReplaced)
{
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0444), 0);
    const kv::Status status = kv::rewriteTextFile(target, replacement);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.failure().number, kv::err::PermissionDenied);
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s), original);
}

// A non-empty directory named Kaveli.tmp stands in the scratch file's way. Only the old contents
// are checked, not which failure number comes back.
TEST_F(RewriteTextFile, AScratchFileThatCannotBeMadeLeavesTheOldFile)
{
    ASSERT_TRUE(QDir(folder.path()).mkpath(u"Kaveli.tmp/inside"_s));
    const kv::Status status = kv::rewriteTextFile(target, replacement);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s), original);
}

// Permissions are restored before the assertions, so the folder can still be removed when a check
// fails.
TEST_F(RewriteTextFile, AReadOnlyFolderLeavesTheOldFile)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders";
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    const kv::Status status = kv::rewriteTextFile(target, replacement);
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.failure().number, kv::err::PermissionDenied);
    EXPECT_EQ(folder.bytes(u"Kaveli.cfg"_s), original);
    EXPECT_FALSE(folder.exists(u"Kaveli.tmp"_s));
}

namespace {

// About 200 KB, so that a rewrite takes long enough for a kill to land inside it. The two
// contents differ in every line and in length, so that any mix of them is neither.
QStringList killedRewriteContents(int which)
{
    QStringList lines;
    // 4000 lines for contents 0 and 3900 for contents 1, each line naming its index.
    for (int i = 0; i < 4000 - which * 100; ++i)
        lines.append((which == 0 ? u"old"_s : u"NEW"_s) + u" line "_s + QString::number(i) +
                     u" of the rewrite loop, padded to some length ......"_s);
    return lines;
}

}  // namespace

TEST(RewriteTextFileKilled, LeavesTheOldOrTheNewContentsWhole)
{
    ProgramFolder folder;
    const QString target = folder.file(u"Kaveli.rom"_s);
    const QStringList lines[2] = {killedRewriteContents(0), killedRewriteContents(1)};
    // Hands over both contents with CR LF line ends, together with a callback that rewrites the
    // target with the contents of the given turn.
    expectKilledRewritesWhole(folder, u"Kaveli.rom"_s, {crlf(lines[0]), crlf(lines[1])},
                              [&](int turn) { return kv::rewriteTextFile(target, lines[turn]).ok(); });
}
