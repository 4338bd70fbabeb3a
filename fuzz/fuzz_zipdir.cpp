// The zip central directory reader that gives the CRCs of a ROM folder's archives. Input: the
// archive's bytes.
#include "core/roms/nombres.h"
#include "fuzzcheck.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer zip(&bytes);
    zip.open(QIODevice::ReadOnly);
    const QList<kv::MiembroZip> miembros = kv::miembrosZip(zip);
    // Each member takes at least 46 bytes of the directory, which lies inside the file.
    FUZZ_CHECK(miembros.size() * 46 <= qsizetype(size));
    return 0;
}
