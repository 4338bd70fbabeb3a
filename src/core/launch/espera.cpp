#include "core/launch/espera.h"

#include "core/platform/x11windows.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace kv {

namespace {
constexpr int kPausaMs = 75;
}

Status EjecutaYEsperaOculto(const Programa &programa, const QString &mensajeFinDOS,
                            const QString &nombrePrograma)
{
    const QString titulo = mensajeFinDOS + u" - "_s + nombrePrograma;
    return ejecutarYEsperar(programa, true, kPausaMs, [&] {
        QCoreApplication::processEvents();
        cerrarVentanasConTitulo(titulo);
    });
}

}  // namespace kv
