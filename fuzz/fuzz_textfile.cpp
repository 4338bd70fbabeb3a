// Decoding and line splitting: any bytes give lines without line ends, and writing those lines
// and reading them back gives the same lines: a rewrite copies every character but a line end.
#include "core/base/textfile.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString text = kv::decodeText(bytes);
    const QStringList lines = kv::splitLines(text);
    FUZZ_CHECK(lines.size() <= text.count(u'\n') + text.count(u'\r') + 1);
    for (const QString &line : lines)
        FUZZ_CHECK(!line.contains(u'\n') && !line.contains(u'\r'));
    // A byte order mark that starts the text after the first one would be taken for a mark.
    if (lines.isEmpty() || !lines.first().startsWith(QChar(0xFEFF)))
        FUZZ_CHECK(kv::splitLines(kv::decodeText(kv::encodeLines(lines))) == lines);
    return 0;
}
