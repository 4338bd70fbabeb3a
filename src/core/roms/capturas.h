#pragma once

#include "core/base/folders.h"
#include "core/catalogue/tipoemulador.h"
#include "core/roms/listaroms.h"

#include <QString>

#include <optional>

namespace kv {

// The name, without extension, of an entry's screenshot in the emulator's screenshot folder.
// The entry's own record names it when it has one: kinds 0 and 5 take the part of its Nombre
// before the first ".", the others the whole Nombre; otherwise the entry's text does: the
// folder kinds take it whole, the others the part before its first ".". Empty where there is
// no such part (a name without ".") or the kind is unknown: the blank picture is shown.
[[nodiscard]] QString nombreCaptura(const EntradaJuego &juego, TipoEmulador tipo);

// Finds screenshot files: NAME.GIF, or where there is none the same name with ".png", ".jpg"
// or ".jpeg", which today's emulators save; every name matched ignoring case. The folder is
// listed once and listed again only when it changes (a game just played saved a screenshot),
// so that moving through a long list costs no folder scan per game.
class Capturas {
public:
    // The file's path, or empty when the folder holds none of the names.
    [[nodiscard]] QString buscar(const QString &carpeta, const QString &nombre);

private:
    QString carpeta_;
    qint64 cambio_ = 0;  // the folder's modification time when it was listed, in nanoseconds
    std::optional<FolderIndex> indice_;
};

}  // namespace kv
