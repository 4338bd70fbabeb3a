#pragma once

#include "core/base/failure.h"
#include "core/settings/textos.h"

#include <QString>
#include <QStringList>

namespace kv {

// The files that must be in the program folder before anything starts, in the order they
// are checked.
[[nodiscard]] QStringList archivosRequeridos();

// Fails with err::FileNotFound at the first required file missing from the program folder
// (names matched ignoring case).
[[nodiscard]] Status comprobarArchivosRequeridos(const QString &carpetaPrograma);

// The text of the start-up error box: the list of required files for a file that was not
// found, the failure's number for anything else. Lines are separated by "\n".
[[nodiscard]] QString textoErrorArranque(const Failure &failure);

// The texts of the language the settings name, read without writing anything (a second copy
// must not touch the files of the first): the built-in ones where a file is missing, damaged
// or still waits for the first run.
[[nodiscard]] TextosIdioma textosSinEscribir(const QString &carpetaPrograma);

}  // namespace kv
