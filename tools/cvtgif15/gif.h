#pragma once

#include "pcx.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cvt {

// Encodes the picture as a GIF image. A paletted picture keeps its palette and indices; a
// true-colour one keeps its colours exactly when it has 256 or fewer, and is reduced to 256
// by median cut otherwise. On failure returns false and puts the reason in why.
[[nodiscard]] bool encodeGif(const Picture &picture, std::vector<std::uint8_t> &gif, std::string &why);

}  // namespace cvt
