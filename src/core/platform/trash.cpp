// The freedesktop.org trash. Qt's own moveToTrash (6.4) files the game under the current
// folder when no trash folder can be made, so the trash is kept here, by the book: an info
// file reserved first under a free name, then one rename. Paths are bytes throughout, since
// a game's name need not be valid text.
#include "core/platform/desktop.h"

#include "core/base/folders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The longest name a folder entry may have on the usual file systems.
constexpr qsizetype kMaxName = 255;
constexpr QByteArrayView kInfoExtension = ".trashinfo";

dev_t deviceOf(const QByteArray &path)
{
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 ? st.st_dev : dev_t(-1);
}

QByteArray parentOf(const QByteArray &path)
{
    const qsizetype cut = path.lastIndexOf('/');
    return cut <= 0 ? QByteArray("/") : path.left(cut);
}

// The device of the path, or of its nearest folder that exists.
dev_t deviceOfNearest(QByteArray path)
{
    dev_t device = deviceOf(path);
    while (device == dev_t(-1) && path != "/") {
        path = parentOf(path);
        device = deviceOf(path);
    }
    return device;
}

// A folder of this user's, made private when missing. Never a link, and never one of another
// user's: a folder someone else planted must not receive the game.
bool ownFolder(const QByteArray &path, bool mustBePrivate)
{
    if (::mkdir(path.constData(), 0700) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (!mustBePrivate || (st.st_mode & 0777) == 0700);
}

bool readyFolders(const QByteArray &trash)
{
    return ownFolder(trash + "/files", false) && ownFolder(trash + "/info", false);
}

// The mount point that holds the path: the last folder up from it on the same device.
QByteArray topFolder(const QByteArray &path)
{
    const dev_t device = deviceOf(path);
    QByteArray top = parentOf(path);
    while (top != "/") {
        const QByteArray up = parentOf(top);
        if (deviceOf(up) != device)
            break;
        top = up;
    }
    return top;
}

struct TrashPlace {
    QByteArray folder;
    QByteArray topFolder;  // empty for the home trash, whose info files hold absolute paths
};

QByteArray homeTrashPath()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty())
        data = QDir::homePath() + u"/.local/share"_s;
    return QFile::encodeName(data + u"/Trash"_s);
}

// The home trash is the user's own and may be a link they made; it is created when missing
// but never has its mode changed.
std::optional<TrashPlace> homeTrash(const QByteArray &home)
{
    if (!QDir().mkpath(QFile::decodeName(parentOf(home))))
        return std::nullopt;
    if (::mkdir(home.constData(), 0700) != 0 && errno != EEXIST)
        return std::nullopt;
    struct stat st {};
    if (::stat(home.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    for (const char *sub : {"/files", "/info"}) {
        if (::mkdir(QByteArray(home + sub).constData(), 0700) != 0 && errno != EEXIST)
            return std::nullopt;
    }
    return TrashPlace{home, {}};
}

// The home trash for a file on its volume, else the volume's own.
std::optional<TrashPlace> trashFor(const QByteArray &path)
{
    const QByteArray home = homeTrashPath();
    if (deviceOfNearest(home) == deviceOf(path))
        return homeTrash(home);
    const QByteArray top = topFolder(path);
    if (const std::optional<QByteArray> trash = volumeTrash(top))
        return TrashPlace{*trash, top};
    return std::nullopt;
}

// The name the trashed copy gets: the game's own name, or for the n-th of that name the name
// and ".n"; cut short (at a character's start) when its info file's name would be too long.
QByteArray trashName(const QByteArray &name, int n)
{
    const QByteArray suffix = n == 1 ? QByteArray() : QByteArray('.' + QByteArray::number(n));
    qsizetype room = kMaxName - kInfoExtension.size() - suffix.size();
    if (name.size() <= room)
        return name + suffix;
    while (room > 0 && (static_cast<unsigned char>(name.at(room)) & 0xC0) == 0x80)
        --room;
    return name.left(room) + suffix;
}

Failure failure(const QByteArray &path, const QString &why)
{
    return {err::PermissionDenied, QFile::decodeName(path) + u": "_s + why};
}

}  // namespace

std::optional<QByteArray> volumeTrash(const QByteArray &topFolder)
{
    const QByteArray base = topFolder == "/" ? QByteArray() : topFolder;
    const QByteArray uid = QByteArray::number(::getuid());
    struct stat st {};
    const QByteArray shared = base + "/.Trash";
    if (::lstat(shared.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) &&
        ownFolder(shared + '/' + uid, false) && readyFolders(shared + '/' + uid))
        return QByteArray(shared + '/' + uid);
    const QByteArray own = base + "/.Trash-" + uid;
    if (ownFolder(own, true) && readyFolders(own))
        return own;
    return std::nullopt;
}

Status moveToTrash(const QByteArray &nativePath)
{
    if (!existsNoFollow(nativePath))
        return Failure{err::FileNotFound, QFile::decodeName(nativePath) + u": no such file or folder"_s};
    QByteArray absolute = nativePath;
    if (!absolute.startsWith('/'))
        absolute = QFile::encodeName(QDir::currentPath()) + '/' + absolute;
    while (absolute.size() > 1 && absolute.endsWith('/'))
        absolute.chop(1);
    const std::optional<TrashPlace> trash = trashFor(absolute);
    if (!trash)
        return failure(nativePath, u"there is no trash folder of yours to take it on its volume"_s);
    // A volume's own trash keeps paths relative to the volume's top folder.
    const QByteArray shownPath = trash->topFolder.isEmpty() ? absolute
                                 : trash->topFolder == "/"  ? absolute.mid(1)
                                                            : absolute.mid(trash->topFolder.size() + 1);
    const QByteArray info = "[Trash Info]\nPath=" + shownPath.toPercentEncoding("/") + "\nDeletionDate=" +
                            QDateTime::currentDateTime().toString(u"yyyy-MM-ddThh:mm:ss"_s).toLatin1() + "\n";
    const QByteArray name = absolute.mid(absolute.lastIndexOf('/') + 1);

    // The info file, created exclusively, reserves the name in files/ as well.
    for (int n = 1; n < 10000; ++n) {
        const QByteArray candidate = trashName(name, n);
        const QByteArray infoPath = trash->folder + "/info/" + candidate + kInfoExtension;
        const QByteArray target = trash->folder + "/files/" + candidate;
        const int fd = ::open(infoPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return failure(nativePath, QString::fromLocal8Bit(std::strerror(errno)));
        }
        const bool written = ::write(fd, info.constData(), size_t(info.size())) == info.size();
        ::close(fd);
        if (existsNoFollow(target)) {
            ::unlink(infoPath.constData());
            continue;
        }
        // rename moves a link itself, never what it points to.
        if (!written || ::rename(absolute.constData(), target.constData()) != 0) {
            const int why = written ? errno : EIO;
            ::unlink(infoPath.constData());
            return failure(nativePath, QString::fromLocal8Bit(std::strerror(why)));
        }
        return Status::success();
    }
    return failure(nativePath, u"the trash is full of files of that name"_s);
}

}  // namespace kv
