#pragma once

#include <QString>

namespace kv {

// Asks every top-level window whose title equals `title` ignoring case to close, as its
// close button would. Returns whether one was found. Only an X11 display is searched; under
// Wayland or without a display nothing is found.
bool closeWindowsTitled(const QString &title);

}  // namespace kv
