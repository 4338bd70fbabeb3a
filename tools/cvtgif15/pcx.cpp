/*
 * Decodes a PCX file with 8 bits per pixel into a Picture: either one plane with the 256-colour
 * palette at the file's end, or three planes of red, green and blue. decodePcx checks the 128-byte
 * header, cuts the palette off the tail, then pulls each scan line through one RunReader whose run
 * state carries on from line to line. From each plane it keeps the first width bytes and drops the
 * padding up to bytesPerLine. The caller's picture changes only on success.
 */
#include "pcx.h"

#include <algorithm>
#include <cstring>

namespace cvt {
namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kPaletteSize = 1 + 256 * 3;  // the marker byte 0x0C and the colours

// Little-endian 16-bit field: bytes 0x3F 0x01 give 0x013F = 319. The 128-byte header check keeps
// both bytes in range.
unsigned le16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return bytes[at] | (unsigned(bytes[at + 1]) << 8);
}

// Expands the run-length stream. A run is kept across calls, so a run that goes on past
// the end of a plane or of a scan line (some writers do that) still decodes.
class RunReader {
public:
    explicit RunReader(std::span<const std::uint8_t> data) : data_(data) {}

    [[nodiscard]] bool fill(std::uint8_t *out, std::size_t count)
    {
        while (count > 0) {
            if (runLeft_ == 0) {
                // The data ended while bytes were still owed.
                if (pos_ >= data_.size())
                    return false;
                const std::uint8_t byte = data_[pos_++];
                // A byte with both top bits set is a run marker: its low six bits give the length
                // and the next byte gives the value, so 0xC5 0x07 is five bytes of 7. 0xC0 makes
                // an empty run, which writes nothing before the loop reads on.
                if ((byte & 0xC0) == 0xC0) {
                    if (pos_ >= data_.size())
                        return false;
                    runLeft_ = byte & 0x3F;
                    runValue_ = data_[pos_++];
                    continue;
                }
                // Any other byte stands for itself, once.
                runLeft_ = 1;
                runValue_ = byte;
            }
            // A run longer than the request is left partly unused in runLeft_ for the next call.
            const std::size_t n = std::min(runLeft_, count);
            std::memset(out, runValue_, n);
            out += n;
            count -= n;
            runLeft_ -= n;
        }
        return true;
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    std::size_t runLeft_ = 0;
    std::uint8_t runValue_ = 0;
};

}  // namespace

bool decodePcx(std::span<const std::uint8_t> file, Picture &picture, std::string &why)
{
    if (file.size() < kHeaderSize) {
        why = "too short for a PCX file";
        return false;
    }
    if (file[0] != 0x0A) {
        why = "not a PCX file";
        return false;
    }
    if (file[2] != 1) {
        why = "unsupported PCX encoding " + std::to_string(file[2]);
        return false;
    }
    const unsigned bitsPerPixel = file[3];
    const unsigned xMin = le16(file, 4), yMin = le16(file, 6);
    const unsigned xMax = le16(file, 8), yMax = le16(file, 10);
    const unsigned planes = file[65];
    const std::size_t bytesPerLine = le16(file, 66);

    if (bitsPerPixel != 8 || (planes != 1 && planes != 3)) {
        why = "unsupported PCX format: " + std::to_string(bitsPerPixel) + " bits per pixel in " +
              std::to_string(planes) + " planes";
        return false;
    }
    if (xMax < xMin || yMax < yMin) {
        why = "bad image window in the PCX header";
        return false;
    }
    // The window bounds are inclusive: xMin 0 and xMax 319 give a width of 320.
    const unsigned width = xMax - xMin + 1, height = yMax - yMin + 1;
    if (width > unsigned(kMaxSide) || height > unsigned(kMaxSide)) {
        why = "image too large: " + std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    if (bytesPerLine < width) {
        why = "bytes per line (" + std::to_string(bytesPerLine) + ") less than the width (" +
              std::to_string(width) + ")";
        return false;
    }

    const bool paletted = planes == 1;
    std::span<const std::uint8_t> data = file.subspan(kHeaderSize);
    if (paletted) {
        // The palette is the file's last 769 bytes, starting with 0x0C. Checking data.size() keeps
        // it from overlapping the header.
        if (data.size() < kPaletteSize || file[file.size() - kPaletteSize] != 0x0C) {
            why = "no 256-colour palette at the end of the file";
            return false;
        }
        data = data.first(data.size() - kPaletteSize);
    }

    // Two bytes of the stream make at most 63 bytes of picture, so a file far too short for
    // the dimensions in its header is refused before the picture is allocated.
    const std::size_t lineBytes = bytesPerLine * planes;
    const std::size_t pixelCount = std::size_t(width) * height;
    // Data of n bytes expands to at most 31.5n bytes, so 100 bytes are refused for 640 bytes per
    // line over 10 lines (6400 > 3200).
    if (data.size() * 32 < lineBytes * height) {
        why = "image data ends early";
        return false;
    }

    Picture out;
    out.width = int(width);
    out.height = int(height);
    out.paletted = paletted;
    // Indexed by plane: a paletted file fills only entry 0, and three planes fill all of them.
    std::vector<std::uint8_t> *targets[3] = {&out.indices, nullptr, nullptr};
    if (paletted) {
        // The last 768 bytes, after the 0x0C marker.
        out.palette.assign(file.end() - 256 * 3, file.end());
        out.indices.resize(pixelCount);
    } else {
        targets[0] = &out.red;
        targets[1] = &out.green;
        targets[2] = &out.blue;
        for (auto *target : targets)
            target->resize(pixelCount);
    }

    RunReader reader(data);
    // Holds one whole scan line: every plane one after another, each bytesPerLine bytes long.
    std::vector<std::uint8_t> line(lineBytes);
    for (std::size_t y = 0; y < height; ++y) {
        if (!reader.fill(line.data(), line.size())) {
            why = "image data ends early";
            return false;
        }
        for (std::size_t plane = 0; plane < planes; ++plane)
            std::copy_n(line.begin() + plane * bytesPerLine, width, targets[plane]->begin() + y * width);
    }
    // Assigned only here, so an early return leaves the caller's picture as it was.
    picture = std::move(out);
    return true;
}

}  // namespace cvt
