// A stand-in emulator for the launch tests. It appends to the file named by KV_FAKE_LOG one
// block: its current folder, then each argument with "1" or "0" after a tab for whether it
// names an existing file or folder (seen from the current folder), then "--". With
// KV_FAKE_WINDOW it shows a window of that title and runs until the window is asked to close;
// with KV_FAKE_RENAME_MS the window is titled "Running" first and takes the title that much
// later, as a console window does when its program ends, and gives up waiting ten seconds after
// (exit status 9). With KV_FAKE_SLEEP_MS it runs that long. KV_FAKE_EXIT gives its exit status.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

namespace {

void logRun(int argc, char *argv[])
{
    const char *path = std::getenv("KV_FAKE_LOG");
    if (!path)
        return;
    FILE *log = std::fopen(path, "a");
    if (!log)
        return;
    char cwd[4096] = {};
    if (!::getcwd(cwd, sizeof cwd))
        cwd[0] = '\0';
    std::fprintf(log, "%s\n", cwd);
    for (int i = 1; i < argc; ++i)
        std::fprintf(log, "%s\t%d\n", argv[i], ::access(argv[i], F_OK) == 0 ? 1 : 0);
    std::fprintf(log, "--\n");
    std::fclose(log);
}

// Whether the window was asked to close.
bool showWindowUntilClosed(const char *title)
{
    Display *d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    const char *renameMs = std::getenv("KV_FAKE_RENAME_MS");
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 120, 40, 0, 0, 0);
    XStoreName(d, w, renameMs ? "Running" : title);
    Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, w, &deleteWindow, 1);
    XMapWindow(d, w);
    XFlush(d);
    const auto start = std::chrono::steady_clock::now();
    const auto renameAt = std::chrono::milliseconds(renameMs ? std::atoi(renameMs) : 0);
    bool renamed = !renameMs;
    for (;;) {
        while (XPending(d) > 0) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == ClientMessage && static_cast<Atom>(e.xclient.data.l[0]) == deleteWindow) {
                XCloseDisplay(d);
                return true;
            }
        }
        const auto now = std::chrono::steady_clock::now() - start;
        if (!renamed && now >= renameAt) {
            XStoreName(d, w, title);
            XFlush(d);
            renamed = true;
        }
        if (renameMs && now >= renameAt + std::chrono::seconds(10))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    XCloseDisplay(d);
    return false;
}

}  // namespace

int main(int argc, char *argv[])
{
    logRun(argc, argv);
    if (const char *title = std::getenv("KV_FAKE_WINDOW"); title && !showWindowUntilClosed(title))
        return 9;
    if (const char *ms = std::getenv("KV_FAKE_SLEEP_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(ms)));
    if (const char *words = std::getenv("KV_FAKE_STDERR"))
        std::fputs(words, stderr);
    const char *status = std::getenv("KV_FAKE_EXIT");
    return status ? std::atoi(status) : 0;
}
