#include "core/base/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned codes map to
// themselves, as Windows does.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

struct LineSpan {
    qsizetype start = 0;
    qsizetype length = 0;
};

char16_t unitAt(const QString &text, qsizetype i)
{
    return text.at(i).unicode();
}

char16_t unitAt(const QByteArray &bytes, qsizetype i)
{
    return static_cast<unsigned char>(bytes.at(i));
}

// Where the lines of a text are, for decoded text and raw bytes alike.
template <typename Text> QList<LineSpan> lineSpans(const Text &text)
{
    constexpr char16_t cr = u'\r';
    constexpr char16_t lf = u'\n';
    const auto at = [&](qsizetype i) { return unitAt(text, i); };
    QList<LineSpan> spans;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype start = i;
        while (i < n && at(i) != cr && at(i) != lf)
            ++i;
        spans.append({start, i - start});
        qsizetype crs = 0;
        while (i < n && at(i) == cr) {
            ++crs;
            ++i;
        }
        if (i < n && at(i) == lf)
            ++i;
        else
            // Lone CRs end a line each: the ones after the first stand for empty lines.
            for (qsizetype k = 1; k < crs; ++k)
                spans.append({i, 0});
    }
    return spans;
}

}  // namespace

QString decodeText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return decodeWindows1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    for (const LineSpan &l : lineSpans(text))
        lines.append(text.mid(l.start, l.length));
    return lines;
}

Result<QByteArray> readFileStart(const QString &path, qsizetype maxBytes)
{
    const QByteArray native = QFile::encodeName(path);
    // Not blocking on open, so that a pipe or device named like a data file cannot hang us.
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return failureFromErrno(errno, path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Failure{err::PathAccess, path + u": not a plain file"_s};
    }
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(std::min<qint64>(st.st_size, maxBytes)));
    char buffer[65536];
    while (bytes.size() < maxBytes) {
        const ssize_t n =
            ::read(fd, buffer, static_cast<size_t>(std::min<qint64>(sizeof buffer, maxBytes - bytes.size())));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int saved = errno;
            ::close(fd);
            return failureFromErrno(saved, path);
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    return bytes;
}

Result<QStringList> readTextLines(const QString &path)
{
    const Result<QByteArray> bytes = readFileStart(path, std::numeric_limits<qsizetype>::max());
    if (!bytes.ok())
        return bytes.failure();
    QStringList lines;
    for (const LineSpan &l : lineSpans(bytes.value()))
        lines.append(decodeText(bytes.value().mid(l.start, l.length)));
    return lines;
}

QString withoutControls(QString line)
{
    for (QChar &c : line) {
        const QChar::Category k = c.category();
        if (k == QChar::Other_Control || k == QChar::Separator_Line || k == QChar::Separator_Paragraph)
            c = u' ';
    }
    return line;
}

QByteArray encodeLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        // Lines read from a file hold no line end; only a value that slipped through with one
        // could split its line.
        QString kept = line;
        kept.replace(u'\r', u' ').replace(u'\n', u' ');
        bytes.append(kept.toUtf8());
        bytes.append("\r\n", 2);
    }
    return bytes;
}

Status rewriteTextFile(const QString &path, const QStringList &lines)
{
    return rewriteFile(path, encodeLines(lines));
}

Status rewriteFile(const QString &path, const QByteArray &contents)
{
    // A link is rewritten at its target so that it stays a link.
    const QFileInfo info(path);
    QString target = info.absoluteFilePath();
    if (info.isSymLink()) {
        const QString canonical = info.canonicalFilePath();
        target = canonical.isEmpty() ? info.symLinkTarget() : canonical;
    }
    const QString folder = QFileInfo(target).absolutePath();
    const QString scratch = folder + kSep + u"Kaveli.tmp"_s;
    const QByteArray scratchName = QFile::encodeName(scratch);

    mode_t mode = 0644;
    struct stat st {};
    if (::stat(QFile::encodeName(target).constData(), &st) == 0) {
        // A file the user made read-only is not replaced behind their back.
        if ((st.st_mode & S_IWUSR) == 0)
            return Failure{err::PermissionDenied, target + u": read-only"_s};
        mode = st.st_mode & 07777;
    }

    ::unlink(scratchName.constData());
    const int fd = ::open(scratchName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return failureFromErrno(errno, scratch);

    const bool written = writeAll(fd, contents) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int saved = !written ? writeErrno : errno;
        ::unlink(scratchName.constData());
        return failureFromErrno(saved, scratch);
    }
    if (::rename(scratchName.constData(), QFile::encodeName(target).constData()) != 0) {
        const int saved = errno;
        ::unlink(scratchName.constData());
        return failureFromErrno(saved, target);
    }
    // The new contents are in place; a folder that cannot be flushed does not undo that.
    syncFolder(folder);
    return Status::success();
}

QStringList splitFields(const QString &line)
{
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype i = 0;
    for (;;) {
        while (i < n && (line.at(i) == u' ' || line.at(i) == u'\t'))
            ++i;
        QString field;
        if (i < n && line.at(i) == u'"') {
            const qsizetype close = line.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            field = line.mid(i + 1, end - i - 1);
            const qsizetype comma = close < 0 ? -1 : line.indexOf(u',', close + 1);
            fields.append(field);
            if (comma < 0)
                return fields;
            i = comma + 1;
            continue;
        }
        const qsizetype comma = line.indexOf(u',', i);
        const qsizetype end = comma < 0 ? n : comma;
        qsizetype stop = end;
        while (stop > i && (line.at(stop - 1) == u' ' || line.at(stop - 1) == u'\t'))
            --stop;
        fields.append(line.mid(i, stop - i));
        if (comma < 0)
            return fields;
        i = comma + 1;
    }
}

}  // namespace kv
