#pragma once

#include "core/base/failure.h"

#include <QByteArray>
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
// restore it; a link goes itself, never what it points to. The path is the file system's bytes,
// which need not be valid text. Only trash folders of this user's own are used: a volume
// without one fails with the reason, and nothing moves.
[[nodiscard]] Status moveToTrash(const QByteArray &nativePath);

// The trash folder of a volume other than the home's, by its top folder: "TOP/.Trash/UID" when
// the administrator made "TOP/.Trash" a sticky folder (not a link), else "TOP/.Trash-UID" when it
// is a folder of this user's with mode 0700 or can be made. Either gets its files/ and info/
// folders. Nothing when neither can be used.
[[nodiscard]] std::optional<QByteArray> volumeTrash(const QByteArray &topFolder);

}  // namespace kv
