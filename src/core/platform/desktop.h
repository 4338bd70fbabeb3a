#pragma once

#include "core/base/failure.h"

#include <QString>

#include <optional>

namespace kv {

// The desktop's services. Each starts its program without waiting for it to end and never
// through a shell: a path is one argument whatever it holds. A program that cannot be started
// fails with err::FileNotFound (or err::PermissionDenied) and the program's name as the
// failure's detail, for the user to read. One that ends with a failure in its first two
// seconds (xdg-open with no handler, a terminal without a display) fails with
// err::ProgramFailed, the detail naming what it was to open and its last words.

// Opens a file, a folder or an address with the desktop's handler for it (`xdg-open TARGET`).
[[nodiscard]] Status openWithDesktop(const QString &target);

// A web address as the catalogue keeps it, ready for the opener: "www.example.org" becomes
// "http://www.example.org". Only web and mail addresses (http, https, ftp, mailto) are
// given: a link must not open a local file or start a program.
[[nodiscard]] std::optional<QString> webAddress(const QString &text);

// The terminal emulator started in the folder: $TERMINAL when set (split into words, so
// "kitty --single-instance" works), else x-terminal-emulator, else xterm. A folder that is not
// there fails with err::PathAccess and the folder as detail.
[[nodiscard]] Status openTerminal(const QString &folder);

// A terminal running the user's editor on the file: $EDITOR (split into words, so "emacs -nw"
// works), else nano, else vi.
[[nodiscard]] Status editInTerminal(const QString &file);

// Moves a file or a whole folder to the desktop's trash, from where the file manager can
// restore it. Fails with the reason when it cannot.
[[nodiscard]] Status moveToTrash(const QString &path);

}  // namespace kv
