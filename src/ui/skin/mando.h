#pragma once

#include "core/platform/gamepad.h"

#include <array>

namespace kv {

// What a game controller's button does in the main window, and in every other window, prompt
// and drop-down list.
enum class AccionMando {
    Ninguna,
    // The main window.
    Subir,
    Bajar,
    PaginaArriba,
    PaginaAbajo,
    Jugar,
    EmuladorAnterior,
    EmuladorSiguiente,
    SistemaAnterior,
    SistemaSiguiente,
    Aumento,
    Favorito,
    SiguienteVista,
    AlAzar,
    Letras,
    Utilidades,
    Salir,
    // The other windows.
    FocoAnterior,
    FocoSiguiente,
    Pulsar,
    Volver,
};

// The button map, the one place that says it (the guide's section on game controllers tells
// the same): Back held with Start leaves the program, as the exit arrow does; Back held with X
// picks a random game, with A opens the letter picker of the list's filter.
struct BotonMapa {
    PadButton boton;
    bool conBack;
    AccionMando enPortada;
    AccionMando enVentanas;
};
inline constexpr std::array kMapaMando{
    BotonMapa{PadButton::Up, false, AccionMando::Subir, AccionMando::FocoAnterior},
    BotonMapa{PadButton::Down, false, AccionMando::Bajar, AccionMando::FocoSiguiente},
    BotonMapa{PadButton::Left, false, AccionMando::PaginaArriba, AccionMando::FocoAnterior},
    BotonMapa{PadButton::Right, false, AccionMando::PaginaAbajo, AccionMando::FocoSiguiente},
    BotonMapa{PadButton::A, false, AccionMando::Jugar, AccionMando::Pulsar},
    BotonMapa{PadButton::A, true, AccionMando::Letras, AccionMando::Ninguna},
    BotonMapa{PadButton::B, false, AccionMando::SiguienteVista, AccionMando::Volver},
    BotonMapa{PadButton::X, false, AccionMando::Favorito, AccionMando::Ninguna},
    BotonMapa{PadButton::X, true, AccionMando::AlAzar, AccionMando::Ninguna},
    BotonMapa{PadButton::Y, false, AccionMando::Aumento, AccionMando::Ninguna},
    BotonMapa{PadButton::LeftShoulder, false, AccionMando::EmuladorAnterior, AccionMando::Ninguna},
    BotonMapa{PadButton::RightShoulder, false, AccionMando::EmuladorSiguiente, AccionMando::Ninguna},
    BotonMapa{PadButton::LeftTrigger, false, AccionMando::SistemaAnterior, AccionMando::Ninguna},
    BotonMapa{PadButton::RightTrigger, false, AccionMando::SistemaSiguiente, AccionMando::Ninguna},
    BotonMapa{PadButton::Start, false, AccionMando::Utilidades, AccionMando::Ninguna},
    BotonMapa{PadButton::Start, true, AccionMando::Salir, AccionMando::Ninguna},
};

// The row of `boton` as the pad stands (whether Back is held); none for a button the map leaves out.
[[nodiscard]] const BotonMapa *filaMapa(PadButton boton, bool backPulsado);

// Does in the window that has the keyboard what a key would: the D-pad moves the focus as Tab
// and Shift+Tab (up and down in an open drop-down list), A presses the focused control (Space
// for buttons, pictures and drop-downs, Enter elsewhere), B answers as Escape does.
void actuarEnVentana(AccionMando accion);

}  // namespace kv
