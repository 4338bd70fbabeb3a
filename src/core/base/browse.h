#pragma once

#include <QString>
#include <QStringList>

namespace kv {

// What the browse dialog shows of one folder: its visible sub-folders (a link to a folder
// counts), its visible programs and all its visible files (programs too), each sorted ignoring
// case. Hidden entries never show.
struct FolderContents {
    QStringList folders;
    QStringList programs;
    QStringList files;
};
[[nodiscard]] FolderContents folderContents(const QString &folder);

// A program is an ordinary file with an execute bit, or one whose name ends in ".exe", ".com"
// or ".bat" in any case (DOS and Windows programs are run through an emulator).
[[nodiscard]] bool isProgram(const QString &name, bool isFile, bool executable);

// The places list: "/" first, then the home folder, then the other mount points sorted
// ignoring case, each once.
[[nodiscard]] QStringList sortPlaces(const QStringList &mounts, const QString &home);
// The places of this machine: the mounted volumes that are folders, and the home folder.
[[nodiscard]] QStringList systemPlaces();
// The index in `places` of the deepest place holding `folder`; -1 when none does.
[[nodiscard]] qsizetype placeOf(const QStringList &places, const QString &folder);
// Whether a place can be listed now: a volume without a disk or not ready cannot.
[[nodiscard]] bool placeReadable(const QString &place);

// The folders from the root down to `folder` (an absolute, clean path), itself last:
// "/usr/games" gives "/", "/usr", "/usr/games".
[[nodiscard]] QStringList ancestors(const QString &folder);

// The folder part of a path, up to its last separator, without that separator unless it is
// the root: "/usr/games/fceux" gives "/usr/games", "/fceux" gives "/", "fceux" nothing.
[[nodiscard]] QString folderOfPath(const QString &path);

// The absolute, clean folder to start browsing in: `folder` when it is an existing folder
// (a relative one is taken from the program folder), otherwise the program folder.
[[nodiscard]] QString startFolder(const QString &folder, const QString &programFolder);

// A chosen folder and file name joined by one separator, also at the root: ("/", "x") gives
// "/x", ("/usr", "") gives "/usr/".
[[nodiscard]] QString joinPath(const QString &folder, const QString &file);

}  // namespace kv
