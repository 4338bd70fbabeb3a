/*
 * Turns a decoded Picture into GIF bytes held in memory, using giflib. encodeGif first builds an
 * Indexed image. A paletted picture passes its palette and indices straight through. A true-colour
 * one is numbered exactly by exactColours, and only if a 257th colour turns up is it redone by
 * quantised, a median cut over a 5-bit-per-channel histogram. The colour table is then padded to a
 * power of two, and the rows are written through appendBytes, which giflib calls with each chunk
 * of output and which appends it to the caller's vector.
 */
#include "gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace cvt {
namespace {

// A colour table plus one table index per pixel, in the picture's row order.
struct Indexed {
    std::vector<GifColorType> colours;
    std::vector<GifPixelType> indices;
};

// Exact when the picture has at most 256 colours: they are numbered as first met.
bool exactColours(const Picture &picture, Indexed &out)
{
    std::unordered_map<std::uint32_t, GifPixelType> numbers;
    out.indices.resize(picture.red.size());
    for (std::size_t i = 0; i < picture.red.size(); ++i) {
        // Packs the three 8-bit channels into 24 bits, so equal colours get equal keys: (255, 128,
        // 1) gives 0xFF8001.
        const std::uint32_t key =
            (std::uint32_t(picture.red[i]) << 16) | (picture.green[i] << 8) | picture.blue[i];
        // try_emplace offers the next free number; a colour already seen keeps the number it got
        // first, and added is false.
        auto [it, added] = numbers.try_emplace(key, GifPixelType(out.colours.size()));
        if (added) {
            // A 257th distinct colour: the caller clears this partial result before quantising.
            if (out.colours.size() == 256)
                return false;
            out.colours.push_back({picture.red[i], picture.green[i], picture.blue[i]});
        }
        out.indices[i] = it->second;
    }
    return true;
}

// A median cut of our own over a 5-bit-per-channel histogram: each palette colour is the mean
// of the real colours it stands for, so even smooth gradients keep close colours.
struct Bin {
    std::uint32_t count = 0;
    std::uint64_t red = 0, green = 0, blue = 0;
};

struct Box {
    std::vector<std::uint16_t> bins;  // histogram slots: rrrrrgggggbbbbb
    std::uint64_t pixels = 0;
};

// Reads channel c of a 15-bit slot: c = 0 is red (bits 10-14), 1 is green (5-9), 2 is blue (0-4).
// Slot 0x7C1F gives 31, 0 and 31.
int channel(std::uint16_t slot, int c)
{
    return (slot >> (10 - 5 * c)) & 31;
}

bool quantised(const Picture &picture, Indexed &out)
{
    // One bin per 5-bit colour, 32768 in all. Each bin keeps its pixel count and the full 8-bit
    // channel sums, so a bin's mean is exact.
    std::vector<Bin> histogram(1 << 15);
    const auto slotOf = [&](std::size_t i) {
        // Drops the low three bits of each channel: (200, 100, 7) becomes (25, 12, 0), which is
        // slot 25600 + 384 + 0 = 25984.
        return std::uint16_t(((picture.red[i] >> 3) << 10) | ((picture.green[i] >> 3) << 5) |
                             (picture.blue[i] >> 3));
    };
    for (std::size_t i = 0; i < picture.red.size(); ++i) {
        Bin &bin = histogram[slotOf(i)];
        ++bin.count;
        bin.red += picture.red[i];
        bin.green += picture.green[i];
        bin.blue += picture.blue[i];
    }
    // Starts from one box that holds every used slot, in ascending slot order.
    std::vector<Box> boxes(1);
    for (std::uint32_t slot = 0; slot < histogram.size(); ++slot) {
        if (histogram[slot].count) {
            boxes[0].bins.push_back(std::uint16_t(slot));
            boxes[0].pixels += histogram[slot].count;
        }
    }
    // Stops at 256 boxes, the most a GIF table holds, or earlier once no box can be split.
    while (boxes.size() < 256) {
        // Split the box whose widest channel spans most, weighted by the pixels it holds.
        std::size_t pick = boxes.size();
        int pickChannel = 0;
        double pickScore = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            // A box with one slot cannot be cut, since each side must keep at least one.
            if (boxes[b].bins.size() < 2)
                continue;
            for (int c = 0; c < 3; ++c) {
                const auto [lo, hi] = std::minmax_element(
                    boxes[b].bins.begin(), boxes[b].bins.end(),
                    [c](std::uint16_t x, std::uint16_t y) { return channel(x, c) < channel(y, c); });
                // The square root tempers the pixel weight: a red span of 20 over 400 pixels
                // scores 20 * 20 = 400, which beats a span of 30 over 100 pixels (30 * 10 = 300).
                const double score =
                    double(channel(*hi, c) - channel(*lo, c)) * std::sqrt(double(boxes[b].pixels));
                if (score > pickScore) {
                    pickScore = score;
                    pick = b;
                    pickChannel = c;
                }
            }
        }
        // Every box holds a single slot, so there are fewer than 256 used slots and each slot gets
        // its own palette entry.
        if (pick == boxes.size())
            break;
        Box &box = boxes[pick];
        std::sort(box.bins.begin(), box.bins.end(), [pickChannel](std::uint16_t x, std::uint16_t y) {
            return channel(x, pickChannel) < channel(y, pickChannel);
        });
        // Cut at the pixel median, keeping at least one slot on each side.
        std::uint64_t seen = 0;
        std::size_t cut = 1;
        // seen counts the pixels in the slots before cut, and the loop stops at the first cut
        // where they reach half the box. Example: counts 5, 1, 4 over 10 pixels stop at cut = 1,
        // because 5 * 2 >= 10. cut never passes size - 1, and with two slots it stays at 1.
        for (; cut < box.bins.size() - 1; ++cut) {
            seen += histogram[box.bins[cut - 1]].count;
            if (seen * 2 >= box.pixels)
                break;
        }
        Box upper;
        upper.bins.assign(box.bins.begin() + std::ptrdiff_t(cut), box.bins.end());
        box.bins.resize(cut);
        for (const std::uint16_t slot : upper.bins)
            upper.pixels += histogram[slot].count;
        // box is a reference into boxes, so its count is settled before push_back may reallocate
        // the vector.
        box.pixels -= upper.pixels;
        boxes.push_back(std::move(upper));
    }

    std::vector<GifPixelType> indexOfSlot(histogram.size(), 0);
    out.colours.clear();
    for (const Box &box : boxes) {
        std::uint64_t r = 0, g = 0, b = 0;
        for (const std::uint16_t slot : box.bins) {
            r += histogram[slot].red;
            g += histogram[slot].green;
            b += histogram[slot].blue;
        }
        // Never zero: every box keeps at least one used slot, and this path runs only on a picture
        // with more than 256 colours.
        const double n = double(box.pixels);
        // The count-weighted mean of every real pixel in the box; lround rounds halves away from
        // zero.
        out.colours.push_back({GifByteType(std::lround(double(r) / n)),
                               GifByteType(std::lround(double(g) / n)),
                               GifByteType(std::lround(double(b) / n))});
    }
    // Each used slot takes the palette colour nearest to its own mean.
    for (std::uint32_t slot = 0; slot < histogram.size(); ++slot) {
        const Bin &bin = histogram[slot];
        if (!bin.count)
            continue;
        // The slot's own mean chooses its colour, not the box it fell in, so a slot may take a
        // neighbouring box's colour if that one is closer.
        const double r = double(bin.red) / bin.count, g = double(bin.green) / bin.count,
                     b = double(bin.blue) / bin.count;
        // Above any possible squared distance, whose largest value is 3 * 255 * 255 = 195075.
        double best = 1e30;
        for (std::size_t i = 0; i < out.colours.size(); ++i) {
            const double dr = r - out.colours[i].Red, dg = g - out.colours[i].Green,
                         db = b - out.colours[i].Blue;
            const double d = dr * dr + dg * dg + db * db;
            // Strictly less, so on a tie the lower palette index wins.
            if (d < best) {
                best = d;
                indexOfSlot[slot] = GifPixelType(i);
            }
        }
    }
    out.indices.resize(picture.red.size());
    for (std::size_t i = 0; i < picture.red.size(); ++i)
        out.indices[i] = indexOfSlot[slotOf(i)];
    return true;
}

// giflib's output callback: UserData is the vector handed to EGifOpen, and returning count tells
// giflib that every byte was taken.
int appendBytes(GifFileType *file, const GifByteType *bytes, int count)
{
    auto *gif = static_cast<std::vector<std::uint8_t> *>(file->UserData);
    gif->insert(gif->end(), bytes, bytes + count);
    return count;
}

std::string gifError(int code)
{
    const char *text = GifErrorString(code);
    // GifErrorString may return null for a code it does not know.
    return std::string("GIF encoder: ") + (text ? text : "unknown error");
}

}  // namespace

bool encodeGif(const Picture &picture, std::vector<std::uint8_t> &gif, std::string &why)
{
    Indexed image;
    // The palette is read as 256 R, G, B triples, the 768 bytes that decodePcx puts there.
    if (picture.paletted) {
        for (std::size_t i = 0; i < 256; ++i)
            image.colours.push_back(
                {picture.palette[3 * i], picture.palette[3 * i + 1], picture.palette[3 * i + 2]});
        image.indices = picture.indices;
    } else if (!exactColours(picture, image)) {
        image = {};
        if (!quantised(picture, image)) {
            why = "could not reduce the picture to 256 colours";
            return false;
        }
    }

    // A GIF colour table has a power-of-two size; the entries added are never used.
    int tableSize = 2;
    // Doubles from 2 upwards: 200 colours give 256, 3 give 4, and 1 still gives 2.
    while (tableSize < int(image.colours.size()))
        tableSize *= 2;
    image.colours.resize(std::size_t(tableSize), GifColorType{0, 0, 0});
    // The encoder copies the table, so this one is freed here whatever happens.
    const std::unique_ptr<ColorMapObject, void (*)(ColorMapObject *)> table(
        GifMakeMapObject(tableSize, image.colours.data()), GifFreeMapObject);
    if (!table) {
        why = "could not make the GIF colour table";
        return false;
    }

    // Cleared first, since appendBytes only appends.
    gif.clear();
    int error = 0;
    GifFileType *file = EGifOpen(&gif, appendBytes, &error);
    if (!file) {
        why = gifError(error);
        return false;
    }
    // Colour resolution 8 and background index 0. The one image covers the whole screen from 0,0,
    // is not interlaced and has no local table, so it uses the global one.
    bool ok = EGifPutScreenDesc(file, picture.width, picture.height, 8, 0, table.get()) == GIF_OK &&
              EGifPutImageDesc(file, 0, 0, picture.width, picture.height, false, nullptr) == GIF_OK;
    // Each row starts width indices after the last one; the loop stops at the first row that
    // fails.
    for (int y = 0; ok && y < picture.height; ++y)
        ok = EGifPutLine(file, image.indices.data() + std::size_t(y) * std::size_t(picture.width),
                         picture.width) == GIF_OK;
    // Taken now, because closing frees file.
    if (!ok)
        error = file->Error;
    // Closing writes the trailer and frees the file, also after a failure.
    if (EGifCloseFile(file, ok ? &error : nullptr) != GIF_OK)
        ok = false;
    // On failure error holds the code from giflib, and why is given its text.
    if (!ok)
        why = gifError(error);
    return ok;
}

}  // namespace cvt
