#pragma once

#include "core/base/failure.h"

#include <QString>

namespace kv {

// Opens a file, a folder or an address with the desktop's handler for it (`xdg-open TARGET`),
// without waiting. The target is one argument, never read by a shell. Fails when the opener
// cannot be started.
[[nodiscard]] Status openWithDesktop(const QString &target);

}  // namespace kv
