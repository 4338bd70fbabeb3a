#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv {

// One name that stays in the folder it is joined to: not empty, no separator, not "." or "..".
[[nodiscard]] bool isSingleName(const QString &name);

// A path built from data (a folder value plus a name) as it is on disk: the path itself when
// it exists, otherwise the first entry of its folder whose name equals the last part of the
// path ignoring case, otherwise the path unchanged.
[[nodiscard]] QString resolvePath(const QString &path);

// True when `name` matches a listing pattern such as "*.ZIP": "*" stands for any run of
// characters, "?" for one character, letters match ignoring case, and a pattern ending in
// ".*" also matches names without an extension.
[[nodiscard]] bool matchesPattern(const QString &name, const QString &pattern);

enum class ListKind {
    Files,           // ordinary files only: no folders, no hidden names
    FilesAndFolders  // every entry, "." and ".." included
};

struct FolderEntry {
    QString name;
    bool isFolder = false;  // a folder, or a link to one
    bool isFile = false;    // an ordinary file, or a link to one
    bool runnable = false;  // an execute bit is set (owner, group or others)
    bool hidden = false;    // the name begins with "."
    bool readOnly = false;  // the owner may not write it
    qint64 size = 0;        // bytes, for files
    // The name's bytes when they are not valid UTF-8: the text then holds replacement
    // characters and no longer names the file. Empty otherwise.
    QByteArray nativeName;
};

// The entries of `folder` (which may or may not end with the separator) whose names match
// `pattern`, in the order the file system gives them. A folder that is not there lists
// nothing. Files get their size; folders their attributes.
[[nodiscard]] QList<FolderEntry> listFolder(const QString &folder, const QString &pattern, ListKind kind);
// The same entries handed to `visit` one at a time as they are read, for folders too big to
// hold twice: a game scan keeps its own records, not the folder's.
void visitFolder(const QString &folder, const QString &pattern, ListKind kind,
                 const std::function<void(const FolderEntry &)> &visit);

// When the folder last gained, lost or renamed an entry (its modification time, in
// nanoseconds); 0 when it cannot be read.
[[nodiscard]] qint64 folderChangeTime(const QString &folder);

// Which file is at a path and how it was last left: a file rewritten through a new file and a
// rename, or changed in place, no longer has the same stamp.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 changeTime = 0;  // modification time, in nanoseconds
    bool operator==(const FileStamp &) const = default;
};
// Nothing when nothing can be read at the path.
[[nodiscard]] std::optional<FileStamp> fileStamp(const QString &path);

// Whether anything is at the path, a dangling link included: the last part is not followed.
[[nodiscard]] bool existsNoFollow(const QByteArray &nativePath);

// A plain folder: a folder, or a link to one, that is neither hidden nor read-only.
[[nodiscard]] bool isPlainFolder(const FolderEntry &entry);

// One listing of a folder, looked up by name ignoring case, for paths that must match many
// names without a folder scan each.
class FolderIndex {
public:
    explicit FolderIndex(const QString &folder);
    // The name as it is on disk, or an empty text when the folder holds no such name.
    [[nodiscard]] QString find(const QString &name) const;

private:
    QHash<QString, QString> byUpperName_;
};

}  // namespace kv

// Moved in memory as bytes: a scan's lists grow without copying every name.
Q_DECLARE_TYPEINFO(kv::FolderEntry, Q_RELOCATABLE_TYPE);
