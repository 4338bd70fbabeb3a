// The floor of listing a ROM folder: read the folder, keep the names that end in the
// pattern's extension (any case), read each one's size on the folder's descriptor, sort the
// names ignoring case. Prints the count and the total so that nothing is optimised away.
// suelo_listado FOLDER EXTENSION (".zip")
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    DIR *dir = ::opendir(argv[1]);
    if (!dir)
        return 1;
    const size_t extension = std::strlen(argv[2]);
    std::vector<char *> names;
    long long total = 0;
    while (const dirent *d = ::readdir(dir)) {
        const size_t length = std::strlen(d->d_name);
        struct stat st {};
        if (length <= extension || ::strcasecmp(d->d_name + length - extension, argv[2]) != 0 ||
            ::fstatat(::dirfd(dir), d->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode))
            continue;
        total += st.st_size;
        names.push_back(::strdup(d->d_name));
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(),
              [](const char *a, const char *b) { return ::strcasecmp(a, b) < 0; });
    std::printf("%zu %lld %s\n", names.size(), total, names.empty() ? "" : names.front());
    return 0;
}
