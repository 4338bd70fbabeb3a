/*
 * Holds a non-blocking exclusive flock on the folder's descriptor, released when the destructor
 * closes it.
 */
#include "core/platform/folderlock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kv {

FolderLock::FolderLock(const QString &folder)
{
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    int r = 0;
    do {
        r = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    // Only EWOULDBLOCK, another holder, makes held() false; any other failure counts as held.
    held_ = r == 0 || errno != EWOULDBLOCK;
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace kv
