#pragma once

#include "core/roms/listaroms.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kv {

// What the actions on the selected game need: each acts on the entry's own file and record, as
// the list made the entry, never on another game that shares its description.

// The key of the game's own parameters: the Nombre of the record the entry shows, or the name
// of its file or folder.
[[nodiscard]] QString claveParametros(const EntradaJuego &juego);

// The game's file or folder as the file system names it: the ROM folder joined with the entry's
// one name, in the bytes the listing gave. Nothing when the name could lead out of the folder.
[[nodiscard]] std::optional<QByteArray> rutaJuego(const EntradaJuego &juego, const QString &carpetaRoms);

}  // namespace kv
