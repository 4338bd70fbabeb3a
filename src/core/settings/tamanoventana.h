#pragma once

#include "core/base/failure.h"

#include <QList>
#include <QString>

#include <array>

namespace kv {

// How large the program is drawn: a scale of the designed windows, or the main window filling
// the screen, centred on black. Kept in Kaveli.ven, one line ("100" to "300", or "PANTALLA"),
// so that Kaveli.cfg, whose filter lines run to its end, keeps its layout.
struct TamanoVentana {
    int porcentaje = 100;
    bool llenarPantalla = false;
    bool operator==(const TamanoVentana &) const = default;
};

// The scales offered, in the order the options list them before "Fill the screen".
inline constexpr std::array<int, 5> kPorcentajesVentana{100, 150, 200, 250, 300};

// The size saved in the program folder; 100 % where there is none or it says something else.
[[nodiscard]] TamanoVentana leerTamanoVentana(const QString &carpetaPrograma);
[[nodiscard]] Status grabarTamanoVentana(const QString &carpetaPrograma, TamanoVentana tamano);

// The sizes the options offer on a screen `altoPantalla` pixels tall: the percentages at which
// the tallest window, `altoVentana` pixels at 100 %, fits (100 % always; every one when the
// screen's height is unknown).
[[nodiscard]] QList<int> porcentajesQueCaben(int altoPantalla, int altoVentana);

// The size drawn: a percentage too large for the screen (one chosen on a taller screen) becomes
// the largest that fits.
[[nodiscard]] TamanoVentana tamanoQueCabe(TamanoVentana tamano, int altoPantalla, int altoVentana);

// The factor every window is drawn at: the percentage that fits, or the screen's height over the
// tallest window's when the main window fills the screen (1 when the screen's height is unknown).
[[nodiscard]] double factorEscala(TamanoVentana tamano, int altoPantalla, int altoVentana);

}  // namespace kv
