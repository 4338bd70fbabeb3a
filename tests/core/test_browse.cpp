/*
 * Tests the folder browser's helpers in kv. They cover listing a folder's visible subfolders,
 * programs and files, ordering the places to browse and finding which one holds a path, splitting
 * and joining paths, and choosing the folder browsing starts in. Each filesystem test builds its
 * own tree under a fresh ProgramFolder, so results depend only on what the test writes there. The
 * cases cover the edge inputs: dangling links, hidden names, a folder named like a program, a
 * missing folder, the root and empty paths.
 */
#include "core/base/browse.h"
#include "support/programfolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Lets the test decide which plain files are executable. Without this, only the name would decide,
// and the expected program list depends on files such as fceux and Mednafen having the execute
// bit.
void makeRunnable(const QString &path, bool runnable)
{
    // Owner read and write are set in both cases. Only the owner execute bit differs between a
    // runnable and a plain file.
    const QFile::Permissions read = QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(path, runnable ? read | QFile::ExeOwner : read));
}

}  // namespace

TEST(Browsing, AFolderShowsItsVisibleFoldersAndProgramsSortedIgnoringCase)
{
    ProgramFolder folder;
    QDir dir(folder.path());
    for (const char *name : {"games", "Zeta", "app.exe", ".config"})
        ASSERT_TRUE(dir.mkdir(QString::fromLatin1(name)));  // a folder named like a program is a folder
    // Alias points at a real folder, so it is listed among the folders. dangling.exe points
    // nowhere and is expected in none of the three lists, even though its name ends in .exe.
    ASSERT_TRUE(QFile::link(folder.file(u"games"_s), folder.file(u"Alias"_s)));
    ASSERT_TRUE(QFile::link(folder.file(u"gone"_s), folder.file(u"dangling.exe"_s)));

    const struct {
        const char *name;
        bool runnable;
    } files[] = {
        {"fceux", true},    {"readme.txt", false}, {"GAME.EXE", false}, {"tool.Com", false},
        {"run.bat", false}, {"b.exe.txt", false},  {".secret", true},   {".hidden.exe", false},
        {"Mednafen", true}, {"notes", false},
    };
    // .secret is executable but hidden, so it is listed nowhere. GAME.EXE, tool.Com and run.bat
    // have no execute bit, yet the expected lists count them as programs by their extension in any
    // case. b.exe.txt and notes are only files.
    for (const auto &f : files) {
        const QString name = QString::fromLatin1(f.name);
        folder.writeBytes(name, "x");
        makeRunnable(folder.file(name), f.runnable);
    }
    // emu is a link to an executable file, so it is expected both as a program and as a file.
    ASSERT_TRUE(QFile::link(folder.file(u"fceux"_s), folder.file(u"emu"_s)));  // a link to a program

    const kv::FolderContents contenido = kv::folderContents(folder.path());
    // Sorting ignores case, so Alias comes before app.exe and games before Zeta. The folder
    // app.exe stays a folder despite its name.
    EXPECT_EQ(contenido.folders, (QStringList{u"Alias"_s, u"app.exe"_s, u"games"_s, u"Zeta"_s}));
    EXPECT_EQ(contenido.programs,
              (QStringList{u"emu"_s, u"fceux"_s, u"GAME.EXE"_s, u"Mednafen"_s, u"run.bat"_s, u"tool.Com"_s}));
    // files holds every visible entry that is not a folder, programs included. The dangling link
    // and hidden names are still left out.
    EXPECT_EQ(contenido.files,
              (QStringList{u"b.exe.txt"_s, u"emu"_s, u"fceux"_s, u"GAME.EXE"_s, u"Mednafen"_s, u"notes"_s,
                           u"readme.txt"_s, u"run.bat"_s, u"tool.Com"_s}));
    // A path that does not exist gives an empty listing rather than a failure.
    EXPECT_EQ(kv::folderContents(folder.file(u"nowhere"_s)).folders, QStringList());
}

TEST(Browsing, PlacesStartAtTheRootThenHomeEachOnce)
{
    // The duplicate /media/usb is kept once, / comes first and the home path second. The others
    // follow as /boot, then /media/usb.
    EXPECT_EQ(kv::sortPlaces({u"/media/usb"_s, u"/"_s, u"/home/ana"_s, u"/boot"_s, u"/media/usb"_s},
                             u"/home/ana"_s),
              (QStringList{u"/"_s, u"/home/ana"_s, u"/boot"_s, u"/media/usb"_s}));
    // With no places given, the root is still listed. A home of / is not repeated.
    EXPECT_EQ(kv::sortPlaces({}, u"/"_s), QStringList{u"/"_s});

    // This reads the real system, so only its shape is checked: the root first and the user's home
    // present somewhere.
    const QStringList lugares = kv::systemPlaces();
    ASSERT_FALSE(lugares.isEmpty());
    EXPECT_EQ(lugares.first(), u"/"_s);
    EXPECT_TRUE(lugares.contains(QDir::homePath()));
}

TEST(Browsing, ThePlaceOfAFolderIsTheDeepestHoldingIt)
{
    const QStringList lugares{u"/"_s, u"/home/ana"_s, u"/media/usb"_s};
    // /home/ana/roms lies under both / (0) and /home/ana (1). The deeper place, 1, is the one
    // returned.
    EXPECT_EQ(kv::placeOf(lugares, u"/home/ana/roms"_s), 1);
    EXPECT_EQ(kv::placeOf(lugares, u"/media/usb"_s), 2);
    EXPECT_EQ(kv::placeOf(lugares, u"/media/usb2"_s), 0);  // a name that only begins alike
    EXPECT_EQ(kv::placeOf(lugares, u"/"_s), 0);
}

TEST(Browsing, APlaceThatCannotBeListedIsNotReadable)
{
    ProgramFolder folder;
    // A folder that exists and can be listed counts as readable. A path that does not exist does
    // not.
    EXPECT_TRUE(kv::placeReadable(folder.path()));
    EXPECT_FALSE(kv::placeReadable(folder.file(u"unmounted"_s)));
}

TEST(Browsing, PathsAncestorsAndJoins)
{
    // Every prefix folder is given from the root down, the path itself last. The root alone gives
    // just itself.
    EXPECT_EQ(kv::ancestors(u"/usr/games"_s), (QStringList{u"/"_s, u"/usr"_s, u"/usr/games"_s}));
    EXPECT_EQ(kv::ancestors(u"/"_s), QStringList{u"/"_s});

    const struct {
        const char *ruta, *carpeta;
    } carpetas[] = {
        {"/usr/games/fceux", "/usr/games"},
        {"/usr/games/", "/usr/games"},
        {"/fceux", "/"},
        {"fceux", ""},
        {"", ""},
    };
    // The folder is the path before its last slash, and a trailing slash is ignored first. A bare
    // name or an empty path has no folder, and a child of the root gives /.
    for (const auto &c : carpetas)
        EXPECT_EQ(kv::folderOfPath(QString::fromLatin1(c.ruta)), QString::fromLatin1(c.carpeta)) << c.ruta;

    const struct {
        const char *carpeta, *archivo, *ruta;
    } uniones[] = {
        {"/", "fceux", "/fceux"},
        {"/usr/games", "fceux", "/usr/games/fceux"},
        {"/usr", "", "/usr/"},
        {"/", "", "/"},
    };
    // A single slash goes between folder and name, so / and fceux give /fceux rather than //fceux.
    // An empty name leaves the folder with one trailing slash.
    for (const auto &u : uniones) {
        EXPECT_EQ(kv::joinPath(QString::fromLatin1(u.carpeta), QString::fromLatin1(u.archivo)),
                  QString::fromLatin1(u.ruta));
    }
}

TEST(Browsing, StartsInAnExistingFolderOrTheProgramFolder)
{
    ProgramFolder program;
    ASSERT_TRUE(QDir(program.path()).mkdir(u"roms"_s));
    program.writeBytes(u"file"_s, "");
    // The results are compared against a cleaned home path, so a stray slash in the temporary path
    // cannot cause a mismatch.
    const QString home = QDir::cleanPath(program.path());
    // A trailing slash is dropped. The relative name on the next line is taken under home.
    EXPECT_EQ(kv::startFolder(program.file(u"roms/"_s), home), home + u"/roms"_s);
    EXPECT_EQ(kv::startFolder(u"roms"_s, home), home + u"/roms"_s);
    EXPECT_EQ(kv::startFolder(u"/"_s, home), u"/"_s);
    // A missing path, a path to a plain file and an empty path all fall back to home.
    for (const QString &missing : {program.file(u"none"_s), program.file(u"file"_s), QString()})
        EXPECT_EQ(kv::startFolder(missing, home), home) << missing.toStdString();
}
