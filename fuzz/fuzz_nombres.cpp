// The readers of other programs' game lists (MAME, DATs, gamelist.xml, romlists). Input: one
// byte for the size of the pieces the list is fed in, then the list.
#include "core/roms/lectornombres.h"
#include "fuzzcheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // Pieces of 1 to 256 bytes: a token cut anywhere must read as the whole one.
    const std::size_t pieza = std::size_t(data[0]) + 1;
    kv::LectorNombres lector([](const kv::JuegoFuente &j) {
        FUZZ_CHECK(j.nombre.size() <= kv::LectorNombres::kMaxToken);
        FUZZ_CHECK(j.descripcion.size() <= kv::LectorNombres::kMaxTexto + 16);
    });
    bool fallo = false;
    for (std::size_t i = 1; i < size && !fallo; i += pieza) {
        const std::size_t n = std::min(pieza, size - i);
        fallo = !lector.anadir(QByteArrayView(reinterpret_cast<const char *>(data + i), qsizetype(n))).ok();
    }
    const kv::Status fin = lector.terminar();
    // A failure stays: no later piece or end turns it into a success; and it says why.
    FUZZ_CHECK(!fallo || !fin.ok());
    FUZZ_CHECK(fin.ok() || lector.rechazo().has_value());
    FUZZ_CHECK(fin.ok() == lector.terminar().ok());
    return 0;
}
