#pragma once

#include "core/base/failure.h"

#include <QString>
#include <QStringList>

namespace kv {

// The files that must be in the program folder before anything starts, in the order they
// are checked.
[[nodiscard]] QStringList archivosRequeridos();

// Fails with err::FileNotFound at the first required file missing from the program folder
// (names matched ignoring case).
[[nodiscard]] Status comprobarArchivosRequeridos(const QString &programFolder);

// The text of the start-up error box: the list of required files for a file that was not
// found, the failure's number for anything else. Lines are separated by "\n".
[[nodiscard]] QString textoErrorArranque(const Failure &failure);

}  // namespace kv
