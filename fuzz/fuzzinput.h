#pragma once

#include "core/base/textfile.h"
#include "fuzzcheck.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

// The fuzzer gives one run of bytes; a target that takes several arguments cuts it at NUL
// bytes, so that the fuzzer can grow or shrink each argument on its own. The last part keeps
// every byte that is left, NULs included.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t *data, std::size_t size)
        : rest_(QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)))
    {
    }

    // The next argument as bytes, up to the next NUL.
    QByteArray bytes()
    {
        const qsizetype nul = rest_.indexOf('\0');
        const QByteArray part = rest_.left(nul < 0 ? rest_.size() : nul);
        rest_ = nul < 0 ? QByteArray() : rest_.mid(nul + 1);
        return QByteArray(part.constData(), part.size());
    }

    // The next argument as text, decoded as the data files are.
    QString text() { return kv::decodeText(bytes()); }

    // The next argument as the lines of a data file.
    QStringList lines() { return kv::splitLines(text()); }

    // Everything that is left, as the lines of a data file.
    QStringList restAsLines() { return kv::splitLines(kv::decodeText(rest())); }

    // Everything that is left, as a file's bytes.
    QByteArray rest()
    {
        const QByteArray all(rest_.constData(), rest_.size());
        rest_.clear();
        return all;
    }

private:
    QByteArray rest_;
};
