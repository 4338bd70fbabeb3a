#include "core/base/folders.h"

#include "core/base/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <sys/stat.h>

namespace kv {

namespace {

// Upper-cases both sides once per character: a listing matches many names.
bool matchFrom(const QString &name, qsizetype n, const QString &pattern, qsizetype p)
{
    while (p < pattern.size()) {
        const QChar pc = pattern.at(p);
        if (pc == u'*') {
            while (p < pattern.size() && pattern.at(p) == u'*')
                ++p;
            if (p == pattern.size())
                return true;
            for (qsizetype k = n; k <= name.size(); ++k) {
                if (matchFrom(name, k, pattern, p))
                    return true;
            }
            return false;
        }
        if (n >= name.size())
            return false;
        if (pc != u'?' && pc.toUpper() != name.at(n).toUpper())
            return false;
        ++n;
        ++p;
    }
    return n == name.size();
}

QString withoutTrailingSeparator(const QString &folder)
{
    if (folder.size() > 1 && folder.endsWith(kSep))
        return folder.left(folder.size() - 1);
    return folder;
}

}  // namespace

bool isSingleName(const QString &name)
{
    return !name.isEmpty() && !name.contains(kSep) && name != u"." && name != u"..";
}

bool matchesPattern(const QString &name, const QString &pattern)
{
    // Nearly every system's patterns are "*" and a tail without wildcards ("*.ZIP"): only the
    // name's end can match it, where the general match tries every position of a game scan's
    // every name.
    const QStringView cola = QStringView(pattern).mid(1);
    if (pattern.startsWith(u'*') && !cola.contains(u'*') && !cola.contains(u'?')) {
        if (name.size() < cola.size())
            return false;
        const qsizetype desde = name.size() - cola.size();
        for (qsizetype k = 0; k < cola.size(); ++k) {
            if (cola[k].toUpper() != name.at(desde + k).toUpper())
                return false;
        }
        return true;
    }
    if (matchFrom(name, 0, pattern, 0))
        return true;
    // As on the system the catalogues come from, "NAME.*" also matches a name without an
    // extension ("*.*" matches every name).
    return pattern.endsWith(u".*") && !name.contains(u'.') &&
           matchFrom(name, 0, pattern.left(pattern.size() - 2), 0);
}

QString resolvePath(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0)
        return path;
    const qsizetype cut = path.lastIndexOf(kSep);
    if (cut < 0 || cut == path.size() - 1)
        return path;
    const QString folder = path.left(cut + 1);
    const QString found = FolderIndex(folder).find(path.mid(cut + 1));
    return found.isEmpty() ? path : folder + found;
}

QList<FolderEntry> listFolder(const QString &folder, const QString &pattern, ListKind kind)
{
    QList<FolderEntry> entries;
    visitFolder(folder, pattern, kind, [&](const FolderEntry &entry) { entries.append(entry); });
    return entries;
}

void visitFolder(const QString &folder, const QString &pattern, ListKind kind,
                 const std::function<void(const FolderEntry &)> &visit)
{
    const QString base = withoutTrailingSeparator(folder);
    DIR *dir = ::opendir(QFile::encodeName(base).constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent *d = ::readdir(dir)) {
        const QString name = QFile::decodeName(d->d_name);
        const bool dotEntry = name == u"." || name == u"..";
        if (kind == ListKind::Files && dotEntry)
            continue;
        if (!dotEntry && !matchesPattern(name, pattern))
            continue;
        FolderEntry entry;
        entry.name = name;
        if (name.contains(QChar::ReplacementCharacter) && QFile::encodeName(name) != d->d_name)
            entry.nativeName = d->d_name;
        entry.hidden = name.startsWith(u'.') && !dotEntry;
        if (kind == ListKind::Files && entry.hidden)
            continue;
        struct stat st {};
        if (::fstatat(dirFd, d->d_name, &st, 0) != 0) {
            if (kind == ListKind::Files)
                continue;  // a dangling link is no file to list
        } else {
            entry.isFolder = S_ISDIR(st.st_mode);
            entry.isFile = S_ISREG(st.st_mode);
            entry.runnable = (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
            entry.readOnly = (st.st_mode & S_IWUSR) == 0;
            entry.size = S_ISREG(st.st_mode) ? static_cast<qint64>(st.st_size) : 0;
            if (kind == ListKind::Files && !S_ISREG(st.st_mode))
                continue;
        }
        visit(entry);
    }
    ::closedir(dir);
}

qint64 folderChangeTime(const QString &folder)
{
    const std::optional<FileStamp> stamp = fileStamp(folder);
    return stamp ? stamp->changeTime : 0;
}

std::optional<FileStamp> fileStamp(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileStamp{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                     qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool existsNoFollow(const QByteArray &nativePath)
{
    struct stat st {};
    return ::lstat(nativePath.constData(), &st) == 0;
}

bool isPlainFolder(const FolderEntry &entry)
{
    return entry.isFolder && !entry.hidden && !entry.readOnly;
}

FolderIndex::FolderIndex(const QString &folder)
{
    DIR *dir = ::opendir(QFile::encodeName(withoutTrailingSeparator(folder)).constData());
    if (!dir)
        return;
    while (const dirent *d = ::readdir(dir)) {
        const QString name = QFile::decodeName(d->d_name);
        // The first entry with a name wins, as a lookup by name must be repeatable.
        const QString key = name.toUpper();
        if (!byUpperName_.contains(key))
            byUpperName_.insert(key, name);
    }
    ::closedir(dir);
}

QString FolderIndex::find(const QString &name) const
{
    return byUpperName_.value(name.toUpper());
}

}  // namespace kv
