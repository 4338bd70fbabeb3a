#include "core/base/browse.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

#include <dirent.h>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

void sortIgnoringCase(QStringList &names)
{
    // Names that differ only in case keep one fixed order.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

bool holds(const QString &place, const QString &folder)
{
    if (folder == place)
        return true;
    const QString prefix = place.endsWith(kSep) ? place : place + kSep;
    return folder.startsWith(prefix);
}

}  // namespace

bool isProgram(const QString &name, bool isFile, bool executable)
{
    if (!isFile)
        return false;
    if (executable)
        return true;
    for (const QLatin1StringView extension : {"*.exe"_L1, "*.com"_L1, "*.bat"_L1}) {
        if (matchesPattern(name, extension))
            return true;
    }
    return false;
}

FolderContents folderContents(const QString &folder)
{
    FolderContents contents;
    for (const FolderEntry &e : listFolder(folder, u"*"_s, ListKind::FilesAndFolders)) {
        if (e.hidden || e.name == u"." || e.name == u"..")
            continue;
        if (e.isFolder)
            contents.folders.append(e.name);
        else if (isProgram(e.name, e.isFile, e.runnable))
            contents.programs.append(e.name);
        if (e.isFile)
            contents.files.append(e.name);
    }
    sortIgnoringCase(contents.folders);
    sortIgnoringCase(contents.programs);
    sortIgnoringCase(contents.files);
    return contents;
}

QStringList sortPlaces(const QStringList &mounts, const QString &home)
{
    QStringList others;
    for (const QString &m : mounts) {
        if (!m.isEmpty() && m != u"/" && m != home && !others.contains(m))
            others.append(m);
    }
    sortIgnoringCase(others);
    QStringList places{u"/"_s};
    if (!home.isEmpty() && home != u"/")
        places.append(home);
    return places + others;
}

QStringList systemPlaces()
{
    QStringList mounts;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // A single file mounted over another is no place to browse.
        if (QFileInfo(volume.rootPath()).isDir())
            mounts.append(volume.rootPath());
    }
    return sortPlaces(mounts, QDir::homePath());
}

qsizetype placeOf(const QStringList &places, const QString &folder)
{
    qsizetype best = -1;
    for (qsizetype i = 0; i < places.size(); ++i) {
        if (holds(places[i], folder) && (best < 0 || places[i].size() > places[best].size()))
            best = i;
    }
    return best;
}

bool placeReadable(const QString &place)
{
    DIR *dir = ::opendir(QFile::encodeName(place).constData());
    if (!dir)
        return false;
    ::closedir(dir);
    return true;
}

QStringList ancestors(const QString &folder)
{
    QStringList list{u"/"_s};
    QString path;
    for (const QString &part : folder.split(kSep, Qt::SkipEmptyParts)) {
        path += kSep + part;
        list.append(path);
    }
    return list;
}

QString folderOfPath(const QString &path)
{
    const qsizetype cut = path.lastIndexOf(kSep);
    if (cut < 0)
        return {};
    return cut == 0 ? u"/"_s : path.left(cut);
}

QString startFolder(const QString &folder, const QString &programFolder)
{
    const QString path = QDir::cleanPath(QDir(programFolder).absoluteFilePath(folder));
    if (!folder.isEmpty() && QFileInfo(path).isDir())
        return path;
    return QDir::cleanPath(QDir(programFolder).absolutePath());
}

QString joinPath(const QString &folder, const QString &file)
{
    return (folder.endsWith(kSep) ? folder : folder + kSep) + file;
}

}  // namespace kv
