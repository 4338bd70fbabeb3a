#pragma once

#include <QString>

#include <vector>

namespace kv {

// Asks every top-level window whose title equals `title` ignoring case to close, as its
// close button would. Returns whether one was found. Only an X11 display is searched; under
// Wayland or without a display nothing is found.
bool closeWindowsTitled(const QString &title);

// The height in pixels of the X display's default screen; 0 without an X display.
[[nodiscard]] int screenHeight();

// Hears of the top-level windows that appear or change their title while it lives, so that a
// wait looks for a window only when one may have come: every search costs round trips to the
// display server, while the events cost nothing until they come.
class WindowWatch {
public:
    WindowWatch();
    ~WindowWatch();
    WindowWatch(const WindowWatch &) = delete;
    WindowWatch &operator=(const WindowWatch &) = delete;

    // closeWindowsTitled, when a window appeared or was renamed since the last call, or one was
    // found then (it is asked again for as long as it is there); the first call always looks.
    bool closeTitled(const QString &title);

    // What becomes readable when the display has news for closeTitled; -1 without a display.
    [[nodiscard]] int descriptor() const;

private:
    std::vector<unsigned long> watched_;  // the windows whose title changes we asked to hear of
    bool look_ = true;
};

}  // namespace kv
