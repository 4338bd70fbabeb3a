#pragma once

#include "core/catalogue/catalogo.h"

#include <QString>

#include <optional>

namespace kv {

// The emulator presets of Kaveli.pre in the program folder: for a system and emulator of the
// master database, the program's usual name and the parameters and kind that start it in a
// window. The file is the user's to edit, so nothing in it is trusted: a line that does not
// read as a preset is passed over, and a missing or unreadable file means no presets at all.

struct Preajuste {
    QString programa;    // a plain name, looked up on PATH; never a path
    Emulador valores;    // what the form starts from: PAR1, PAR2 and the kind (0 to 3, 5 to 8)
    QString paquete;     // the Debian package that installs the program, when known
    QString opcionRoms;  // the program's option that takes the ROM folder, for one that looks
                         // its games up by name in its own folders (MAME's "-rompath")
    friend bool operator==(const Preajuste &, const Preajuste &) = default;
};

// One line of the file as a preset for its system and emulator; nothing for a comment, an
// empty line or a damaged line (not six to eight fields, an empty name, a program name that
// is not a plain name, a kind that is not one of the digits, a package that is no Debian
// package name, an option that is not one word beginning with "-").
struct LineaPreajuste {
    QString sistema, emulador;
    Preajuste preajuste;
};
[[nodiscard]] std::optional<LineaPreajuste> leerLineaPreajuste(const QString &linea);

// The first preset of the file for exactly this system and emulator (names compared as the
// catalogue compares them, letter case included).
[[nodiscard]] std::optional<Preajuste> buscarPreajuste(const QString &carpetaPrograma, const QString &sistema,
                                                       const QString &emulador);

// The name an emulator's program usually has, for one without a preset: lower case, letters
// and digits only. "FCEUX" gives "fceux", "DOSBox" "dosbox", "Mednafen (PCE)" "mednafenpce".
[[nodiscard]] QString programaHabitual(const QString &emulador);

// The parameters with `opcion` followed by the ROM folder, quoted as one word, exactly once:
// the option's value is replaced where the option first is, and any further time it is given
// goes with its value; the option and the folder are added at the end where it is not, and
// taken away when the folder is empty. The text's other words stay as they were typed (a last
// word left open in its quotes is closed first).
[[nodiscard]] QString conCarpetaRoms(const QString &parametros, const QString &opcion,
                                     const QString &carpeta);

}  // namespace kv
