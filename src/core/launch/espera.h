#pragma once

#include "core/platform/processes.h"

namespace kv {

// Runs a helper program (the screenshot converter) with no window of its own and returns when
// it has ended. Pending window events are handled on every pass, and the window a finished
// program leaves behind, titled `mensajeFinDOS` + " - " + `nombrePrograma`, is closed.
[[nodiscard]] Status EjecutaYEsperaOculto(const Programa &programa, const QString &mensajeFinDOS,
                                          const QString &nombrePrograma);

}  // namespace kv
