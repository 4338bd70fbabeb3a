#pragma once

#include "core/platform/processes.h"

#include <functional>

namespace kv {

// How a started program is waited for. The visible variant (an emulator) lets pending events
// through once before the start and, on every pass, runs `pasada` (the window refreshes its
// information line) and paints without taking user input. The hidden variant (the screenshot
// converter) gives the program no terminal and lets every pending event through on each pass.
struct Espera {
    bool oculta = false;
    QString mensajeFinDOS;   // the setting: the first word of a finished DOS window's title
    QString nombrePrograma;  // the base name of the program started
    std::function<void()> pasada;
};

// The title of the window a DOS program leaves when it has finished: "Finalizado - NESEMU".
[[nodiscard]] QString tituloVentanaFinalizada(const QString &mensajeFinDOS, const QString &nombrePrograma);

// Starts the program and returns how it ended, closing its finished window on every pass for
// as long as one is there. A program that cannot be started fails at once.
[[nodiscard]] Result<ProcessEnd> EjecutaYEspera(const Command &programa, const Espera &espera);

}  // namespace kv
