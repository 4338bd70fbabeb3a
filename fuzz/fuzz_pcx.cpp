// The converter's PCX reader: any bytes give a failure or a picture whose planes hold exactly
// width x height pixels.
#include "fuzzcheck.h"
#include "pcx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    cvt::Picture picture;
    std::string why;
    if (!cvt::decodePcx({data, size}, picture, why)) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    FUZZ_CHECK(picture.width > 0 && picture.width <= cvt::kMaxSide);
    FUZZ_CHECK(picture.height > 0 && picture.height <= cvt::kMaxSide);
    const std::size_t pixels = std::size_t(picture.width) * std::size_t(picture.height);
    if (picture.paletted) {
        FUZZ_CHECK(picture.palette.size() == 256 * 3);
        FUZZ_CHECK(picture.indices.size() == pixels);
    } else {
        FUZZ_CHECK(picture.red.size() == pixels && picture.green.size() == pixels &&
                   picture.blue.size() == pixels);
    }
    return 0;
}
