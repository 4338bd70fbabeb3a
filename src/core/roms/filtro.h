#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kv {

// A text as the list's filter compares it: case folded and without accents, so that "pokemon"
// finds "Pokémon" and "ZELDA" finds "Zelda".
[[nodiscard]] QString plegar(QStringView texto);

// The words of what was typed, each folded; none for blanks alone.
[[nodiscard]] QStringList palabrasFiltro(QStringView tecleado);

// Whether the folded text holds every word.
[[nodiscard]] bool pasaFiltro(QStringView plegado, const QStringList &palabras);

}  // namespace kv
