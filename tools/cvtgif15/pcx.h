#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace cvt {

// A decoded picture, either paletted (indices into a 256-colour palette) or true colour
// (three planes, one byte per pixel each). Rows run top to bottom, width pixels each.
struct Picture {
    int width = 0;
    int height = 0;
    bool paletted = false;
    std::vector<std::uint8_t> palette;           // 256 RGB triples when paletted
    std::vector<std::uint8_t> indices;           // when paletted
    std::vector<std::uint8_t> red, green, blue;  // when true colour
};

// The longest side accepted; larger headers are taken for damaged files.
inline constexpr int kMaxSide = 16384;

// Decodes the bytes of a run-length encoded PCX file, 8 bits per pixel in one plane with
// the 256-colour palette at the end, or in three planes (red, green, blue). On failure
// returns false and puts the reason in why; no byte outside file is ever read.
[[nodiscard]] bool decodePcx(std::span<const std::uint8_t> file, Picture &picture, std::string &why);

}  // namespace cvt
