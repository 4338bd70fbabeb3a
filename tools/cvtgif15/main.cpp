// cvtgif15 FILE: converts the PCX picture FILE to a GIF picture of the same name beside it.
// The new extension is ".gif" when FILE's extension is written in lower case ("shot.pcx"
// gives "shot.gif") and ".GIF" otherwise ("SHOT.PCX" gives "SHOT.GIF"); a GIF already there
// is replaced. Exit status 0 on success; otherwise one line on stderr says why, the status
// is 1 (2 for a wrong call), and no GIF is written or changed.

#include "gif.h"
#include "pcx.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path &path, std::vector<std::uint8_t> &bytes, std::string &why)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        why = "no such file";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        why = "not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "read error";
        return false;
    }
    return true;
}

fs::path gifPathFor(fs::path path)
{
    const std::string extension = path.extension().string();
    bool anyLower = false, anyUpper = false;
    for (const unsigned char c : extension) {
        anyLower = anyLower || std::islower(c);
        anyUpper = anyUpper || std::isupper(c);
    }
    const bool lower = anyLower && !anyUpper;
    path.replace_extension(lower ? ".gif" : ".GIF");
    return path;
}

bool writeAll(int fd, const std::vector<std::uint8_t> &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// Writes a scratch file in the same folder and renames it over the target, so the target
// is either the whole new picture or left as it was.
bool writeFileReplacing(const fs::path &target, const std::vector<std::uint8_t> &bytes, std::string &why)
{
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string scratch = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(scratch.data());
    if (fd < 0) {
        why = "cannot write in " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; a picture gets the usual permissions instead.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    int error = 0;
    if (::fchmod(fd, 0666 & ~mask) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(scratch.c_str(), target.c_str()) == 0)
        return true;
    if (error == 0)
        error = errno;
    ::unlink(scratch.c_str());
    why = "cannot write " + target.string() + ": " + std::strerror(error);
    return false;
}

int fail(const std::string &file, const std::string &why)
{
    std::fprintf(stderr, "cvtgif15: %s: %s\n", file.c_str(), why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "cvtgif15: expected one argument, the PCX file (usage: cvtgif15 FILE.PCX)\n");
        return 2;
    }
    const fs::path source = argv[1];
    std::string why;
    try {
        std::vector<std::uint8_t> bytes;
        cvt::Picture picture;
        std::vector<std::uint8_t> gif;
        if (readFile(source, bytes, why) && cvt::decodePcx(bytes, picture, why) &&
            cvt::encodeGif(picture, gif, why) && writeFileReplacing(gifPathFor(source), gif, why))
            return 0;
    } catch (const std::bad_alloc &) {
        why = "not enough memory for the picture";
    } catch (const std::exception &e) {
        why = e.what();
    }
    return fail(argv[1], why);
}
