#include "core/platform/programs.h"

#include "core/base/browse.h"
#include "core/base/folders.h"
#include "core/base/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace kv {

QString findProgram(const QString &name, const QString &path, const QStringList &extra)
{
    if (!isSingleName(name))
        return {};
    const QStringList folders = path.split(u':', Qt::SkipEmptyParts) + extra;
    for (const QString &folder : folders) {
        // A relative part ("." among them) would find a program of whatever folder we are in.
        if (!folder.startsWith(kSep))
            continue;
        const QString candidate = joinPath(folder, name);
        const QByteArray native = QFile::encodeName(candidate);
        struct stat st {};
        if (::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::access(native.constData(), X_OK) == 0)
            return candidate;
    }
    return {};
}

QString ownFolder()
{
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || length >= ssize_t(sizeof path))
        return {};
    return QFileInfo(QFile::decodeName(QByteArray(path, length))).absolutePath();
}

}  // namespace kv
