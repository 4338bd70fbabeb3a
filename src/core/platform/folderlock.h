#pragma once

#include <QString>

namespace kv {

// An exclusive lock on a folder, held for as long as the object lives. The system drops it
// when the process ends, however it ends, so a copy that was killed never blocks the next.
class FolderLock {
public:
    explicit FolderLock(const QString &folder);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // False only when another holder has the folder; a folder that cannot be opened is not
    // locked by anyone, and what needs it reports that itself.
    [[nodiscard]] bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = true;
};

}  // namespace kv
