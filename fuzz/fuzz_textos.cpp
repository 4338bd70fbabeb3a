// The language file reader: any lines give texts or a failure, never a fault.
#include "core/settings/textos.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    kv::TextosIdioma textos;
    (void)textos.leer(input.restAsLines());
    for (int t = 0; t < kv::kNumTextos; ++t)
        (void)textos[static_cast<kv::Texto>(t)].size();
    return 0;
}
