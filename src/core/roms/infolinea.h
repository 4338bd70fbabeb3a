#pragma once

#include "core/catalogue/tipoemulador.h"
#include "core/roms/listaroms.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace kv {

// The size as the pattern "##,##" writes kilobytes: a whole number with the user's
// thousands separator, and nothing at all when it rounds to zero.
[[nodiscard]] QString formatoKilobytes(qint64 bytes, const QLocale &locale);

// The information line of the selected game: its name in capitals, the size of its own file
// and how it is stored ("COHETE.BIN 12Kb  [NOR]"). Empty when the label must keep its text:
// a file that cannot be measured, or a kind digit the line does not know.
[[nodiscard]] std::optional<QString> LineaInfo(const EntradaJuego &juego, TipoEmulador tipo,
                                               const QString &carpetaRoms, const QLocale &locale);

}  // namespace kv
