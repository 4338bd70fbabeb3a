#include "support/pcx.h"

#include <cstdint>

namespace {

void put16(QByteArray &bytes, int at, int value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

}  // namespace

QByteArray pcxPicture(int width, int height)
{
    const int bytesPerLine = (width + 1) & ~1;
    QByteArray out(128, '\0');
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    put16(out, 8, width - 1);
    put16(out, 10, height - 1);
    out[65] = 1;
    put16(out, 66, bytesPerLine);
    put16(out, 68, 1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < bytesPerLine; ++x) {
            // Every byte as a run of one: plain, and valid for values of 0xC0 and more.
            out += char(0xC1);
            out += char(std::uint8_t((x / 8 + y / 8) & 0xFF));
        }
    }
    out += char(0x0C);
    for (int i = 0; i < 256; ++i)
        out += QByteArray(3, char(i));
    return out;
}
