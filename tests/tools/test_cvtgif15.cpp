/*
 * Tests the cvtgif15 converter as a separate program, started from CVTGIF15_PATH. The tests build
 * PCX files in memory from pictures given by functions, write them into a fresh program folder,
 * run the converter on them and compare the GIF it leaves beside the PCX. A Picture holds either a
 * palette with indices or true colours, and pcx encodes it with run-length scan lines and a window
 * away from the origin. convert gathers the exit status, exit code and standard error.
 * expectRefused checks the form of a refusal and that the folder's files are unchanged.
 */
#include "support/programfolder.h"

#include <QDir>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A picture to write as PCX: paletted when it has a palette, else true colour.
struct Picture {
    int width = 0;
    int height = 0;
    // An empty palette means true colour; paletted() tests only this.
    QList<QRgb> palette;
    // One byte per pixel, row after row, read only when paletted; colours is read otherwise.
    std::vector<std::uint8_t> indices;
    std::vector<QRgb> colours;

    bool paletted() const { return !palette.isEmpty(); }
    QRgb at(int x, int y) const
    {
        // Rows follow one another: in a 37-wide picture, (2, 1) is at 1 * 37 + 2 = 39.
        const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
        return paletted() ? palette[indices[i]] : colours[i];
    }
};

Picture paletted(int width, int height, const std::function<int(int, int)> &index)
{
    Picture p{width, height, {}, {}, {}};
    for (int i = 0; i < 256; ++i)
        p.palette.append(qRgb(i, 255 - i, (i * 37) & 0xFF));  // all different, so a colour names its index
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.indices.push_back(std::uint8_t(index(x, y)));
    return p;
}

Picture trueColour(int width, int height, const std::function<QRgb(int, int)> &colour)
{
    Picture p{width, height, {}, {}, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.colours.push_back(colour(x, y));
    return p;
}

// PCX header fields are little-endian: 0x0405 is written as 05 then 04.
void put16(QByteArray &bytes, int at, int value)
{
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

// Three bytes per entry, red then green then blue. This is the layout of both the PCX trailing
// palette and the GIF colour table, so 256 entries give 768 bytes.
QByteArray paletteBytes(const QList<QRgb> &palette)
{
    QByteArray out;
    for (const QRgb c : palette)
        for (const int channel : {qRed(c), qGreen(c), qBlue(c)})
            out += char(channel);
    return out;
}

// Runs of up to 63 equal bytes; a single byte of 0xC0 or more must be written as a run of one.
void appendRuns(QByteArray &out, const QByteArray &line)
{
    for (qsizetype i = 0; i < line.size();) {
        qsizetype n = 1;
        while (i + n < line.size() && n < 63 && line[i + n] == line[i])
            ++n;
        // A lone byte with its top two bits set would otherwise be read as a count. For example,
        // 0xC5 alone becomes C1 C5.
        if (n > 1 || std::uint8_t(line[i]) >= 0xC0)
            out += char(0xC0 | n);
        out += line[i];
        i += n;
    }
}

// Each scan line is encoded as one stream, so runs go on across the colour planes. The
// window starts at (3, 5), not at the origin, and odd widths get a padding byte per plane.
QByteArray pcx(const Picture &p)
{
    const int planes = p.paletted() ? 1 : 3;
    // Rounded up to even: width 37 gives 38, so each plane of each line carries one zero padding
    // byte.
    const int bytesPerLine = (p.width + 1) & ~1;
    QByteArray out(128, '\0');
    // Manufacturer byte, version 5, encoding 1 (run-length) and 8 bits per pixel per plane. The
    // refusal tests patch some of these.
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    // The window is inclusive: Xmin 3 and width 37 give Xmax 39.
    put16(out, 4, 3);
    put16(out, 6, 5);
    put16(out, 8, 3 + p.width - 1);
    put16(out, 10, 5 + p.height - 1);
    // Plane count at 65, bytes per line at 66, palette info at 68.
    out[65] = char(planes);
    put16(out, 66, bytesPerLine);
    put16(out, 68, 1);
    for (int y = 0; y < p.height; ++y) {
        QByteArray line(planes * bytesPerLine, '\0');
        for (int x = 0; x < p.width; ++x) {
            if (p.paletted()) {
                line[x] = char(p.indices[std::size_t(y * p.width + x)]);
            } else {
                // True colour puts red, green and blue in successive planes of the same line
                // buffer, each bytesPerLine long.
                const QRgb c = p.at(x, y);
                line[x] = char(qRed(c));
                line[bytesPerLine + x] = char(qGreen(c));
                line[2 * bytesPerLine + x] = char(qBlue(c));
            }
        }
        appendRuns(out, line);
    }
    if (p.paletted())
        out += '\x0C' + paletteBytes(p.palette);
    return out;
}

struct Outcome {
    QProcess::ExitStatus status;
    int exitCode;
    QByteArray errors;
};

Outcome convert(const QStringList &arguments)
{
    QProcess process;
    process.start(QString::fromUtf8(CVTGIF15_PATH), arguments);
    // waitForFinished is false when the program does not finish within 30 seconds or cannot start.
    // The test records a failure and still returns what the process holds.
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitStatus(), process.exitCode(), process.readAllStandardError()};
}

QStringList filesIn(const ProgramFolder &folder)
{
    // Hidden files count too, and the names are sorted so that two lists can be compared.
    return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A refused file: a clean exit with a failure status, one line saying why, nothing written.
void expectRefused(const Outcome &run, const QStringList &filesBefore, const ProgramFolder &folder)
{
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.errors.startsWith("cvtgif15: ")) << run.errors.toStdString();
    // Exactly one newline, at the end: a single line of error.
    EXPECT_EQ(run.errors.count('\n'), 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.endsWith('\n')) << run.errors.toStdString();
    EXPECT_EQ(filesIn(folder), filesBefore);
}

// Every fourth row is index 0xC5, which needs a run byte even when alone. The odd width, 37, gives
// every line a padding byte.
const Picture kPaletted =
    paletted(37, 23, [](int x, int y) { return y % 4 == 0 ? 0xC5 : ((x / 3) * 29 + y * 11) & 0xFF; });

// Rows outside 3..11 are one grey. The block colours include bytes of 0xC0 and above, so the run
// escape is needed in each of the three planes.
const Picture kFewColours = trueColour(20, 15, [](int x, int y) {
    if (y < 3 || y > 11)
        return qRgb(0xC8, 0xC8, 0xC8);
    const QRgb blocks[] = {qRgb(255, 0, 0),     qRgb(0, 255, 0), qRgb(0, 0, 0xC0),
                           qRgb(255, 255, 255), qRgb(0, 0, 0),   qRgb(0xC1, 0x10, 0xFE)};
    return blocks[(x / 4 + y) % 6];
});

// 4096 colours: more than a GIF holds.
const Picture kGradient = trueColour(64, 64, [](int x, int y) { return qRgb(x * 4, y * 4, (x + y) * 2); });

}  // namespace

// A stale GIF is written first in each case. The expected file list then shows that the converter
// replaces it rather than adding another file beside it.
TEST(Cvtgif15, ConvertsBesideThePcxWithTheColoursKept)
{
    const struct {
        const char *name;
        QString pcxName;
        QString gifName;
        const Picture &picture;
        double meanError;  // per channel, over the picture
        int maxError;      // in any channel of any pixel
    } cases[] = {
        {"paletted, exact palette and indices", u"SHOT1.PCX"_s, u"SHOT1.GIF"_s, kPaletted, 0, 0},
        {"true colour with few colours, exact", u"shot2.pcx"_s, u"shot2.gif"_s, kFewColours, 0, 0},
        // The median cut gives a mean error of about 3.5 and at most 8 on this gradient.
        {"true colour with many colours, close", u"Degradado.Pcx"_s, u"Degradado.GIF"_s, kGradient, 5.0, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        folder.writeBytes(c.pcxName, pcx(c.picture));
        folder.writeBytes(c.gifName, "an older picture, replaced");

        const Outcome run = convert({folder.file(c.pcxName)});
        ASSERT_EQ(run.status, QProcess::NormalExit);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
        // Sorted by name, as filesIn sorts.
        QStringList expectedFiles{c.pcxName, c.gifName};
        expectedFiles.sort();
        EXPECT_EQ(filesIn(folder), expectedFiles);

        const QImage gif(folder.file(c.gifName), "GIF");
        ASSERT_FALSE(gif.isNull());
        ASSERT_EQ(gif.size(), QSize(c.picture.width, c.picture.height));
        long long errorSum = 0;
        int maxError = 0;
        for (int y = 0; y < gif.height(); ++y) {
            for (int x = 0; x < gif.width(); ++x) {
                const QRgb want = c.picture.at(x, y), got = gif.pixel(x, y);
                for (const int e : {std::abs(qRed(want) - qRed(got)), std::abs(qGreen(want) - qGreen(got)),
                                    std::abs(qBlue(want) - qBlue(got))}) {
                    errorSum += e;
                    maxError = std::max(maxError, e);
                }
            }
        }
        // The mean is taken over every channel of every pixel. The first two cases allow no error
        // at all.
        const double meanError = double(errorSum) / (3.0 * gif.width() * gif.height());
        EXPECT_LE(meanError, c.meanError);
        EXPECT_LE(maxError, c.maxError);
        if (c.picture.paletted()) {
            // The screen descriptor's flags, then the global colour table of 256 entries.
            const QByteArray bytes = folder.bytes(c.gifName);
            ASSERT_GE(bytes.size(), 13 + 768);
            // 0x87 keeps bit 7 (a global colour table follows) and the low three bits (2^(7+1) =
            // 256 entries). Byte 10 lies in the screen descriptor, after the 6-byte signature, and
            // the table starts at byte 13.
            EXPECT_EQ(std::uint8_t(bytes[10]) & 0x87, 0x87);
            // The palette must come through in the same order, so the indices are kept as well as
            // the colours.
            EXPECT_EQ(bytes.mid(13, 768), paletteBytes(c.picture.palette));
        }
    }
}

TEST(Cvtgif15, RefusesWhatItCannotConvert)
{
    // Good 8-bit and 24-bit files, from which damaged ones are made by patching single header
    // fields.
    const QByteArray good8 = pcx(kPaletted), good24 = pcx(kFewColours);
    // Takes the bytes by value, so each case patches its own copy.
    const auto patched = [](QByteArray bytes, int at, int value16) {
        put16(bytes, at, value16);
        return bytes;
    };
    QByteArray garbage;
    // A fixed linear congruential sequence gives the same garbage on every run; its top byte is
    // used.
    for (unsigned seed = 7; garbage.size() < 3000;) {
        seed = seed * 1103515245u + 12345u;
        garbage += char(seed >> 24);
    }
    // The patched cases hit Ymax at 10, Xmax at 8, bytes per line at 66, the encoding and
    // bit-depth bytes together at 2, and the reserved and plane-count bytes at 64. For example,
    // Ymax 405 claims 401 rows against 15 encoded.
    const struct {
        const char *name;
        QStringList arguments;  // file names in the folder
        QByteArray content;     // of A.PCX; none when null
    } cases[] = {
        {"no argument", {}, good24},
        {"two arguments", {u"A.PCX"_s, u"A.PCX"_s}, good24},
        {"missing file", {u"A.PCX"_s}, {}},
        {"a folder", {u"CARPETA.PCX"_s}, {}},
        {"empty file", {u"A.PCX"_s}, QByteArray("")},
        {"garbage", {u"A.PCX"_s}, garbage},
        {"palette cut off", {u"A.PCX"_s}, good8.chopped(1)},
        {"image data cut off", {u"A.PCX"_s}, good24.chopped(10)},
        {"header alone", {u"A.PCX"_s}, good24.first(128)},
        {"taller than its data", {u"A.PCX"_s}, patched(good24, 10, 5 + 400)},
        {"paletted, taller than its data", {u"A.PCX"_s}, patched(good8, 10, 5 + 40)},
        {"absurd width", {u"A.PCX"_s}, patched(good24, 8, 3 + 20000)},
        {"window upside down", {u"A.PCX"_s}, patched(good24, 10, 4)},
        {"bytes per line below the width", {u"A.PCX"_s}, patched(good24, 66, 8)},
        {"not run-length encoded", {u"A.PCX"_s}, patched(good24, 2, 0x0800)},
        {"16 colours in 4 planes", {u"A.PCX"_s}, patched(patched(good24, 2, 0x0101), 64, 0x0400)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder folder;
        // A null content means no A.PCX at all. The "empty file" case uses an empty array that is
        // not null.
        if (!c.content.isNull())
            folder.writeBytes(u"A.PCX"_s, c.content);
        // The folder CARPETA.PCX is made in every case, so it is part of the list taken before.
        ASSERT_TRUE(QDir(folder.path()).mkdir(u"CARPETA.PCX"_s));
        const QStringList before = filesIn(folder);

        QStringList arguments;
        for (const QString &name : c.arguments)
            arguments << folder.file(name);
        const Outcome run = convert(arguments);
        expectRefused(run, before, folder);
        // With one argument, the message must name the file that was given.
        if (arguments.size() == 1) {
            EXPECT_TRUE(run.errors.contains(arguments[0].toUtf8())) << run.errors.toStdString();
        }
    }
}

// Files damaged at random bytes are converted or refused, never crash the converter, and a
// refusal leaves nothing behind.
TEST(Cvtgif15, SurvivesDamagedFiles)
{
    // Seeded so that the damage is the same on every run. The trace prints the damaged bytes in
    // hex so that a failure can be reproduced.
    unsigned seed = 12345;
    const auto next = [&seed](unsigned range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    for (const QByteArray &good : {pcx(kPaletted), pcx(kFewColours)}) {
        for (int round = 0; round < 20; ++round) {
            QByteArray bytes = good;
            // One to four bytes are replaced, and about a third of the time the file is also cut
            // short.
            for (int hits = 1 + int(next(4)); hits > 0; --hits)
                bytes[next(unsigned(bytes.size()))] = char(next(256));
            if (next(3) == 0)
                bytes.truncate(next(unsigned(bytes.size())));
            SCOPED_TRACE(bytes.toHex().toStdString());
            ProgramFolder folder;
            folder.writeBytes(u"A.PCX"_s, bytes);

            const Outcome run = convert({folder.file(u"A.PCX"_s)});
            // A success must leave a GIF that Qt can read. Any other outcome must be a refusal
            // that left only A.PCX.
            if (run.status == QProcess::NormalExit && run.exitCode == 0) {
                EXPECT_FALSE(QImage(folder.file(u"A.GIF"_s), "GIF").isNull());
            } else {
                expectRefused(run, {u"A.PCX"_s}, folder);
            }
        }
    }
}
