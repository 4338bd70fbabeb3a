#include "core/launch/espera.h"

#include "core/platform/x11windows.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Between two looks at the running program: long enough to leave the processor to the game,
// short enough for the information line and the finished window to follow at once.
constexpr int kPausaMs = 75;

}  // namespace

QString tituloVentanaFinalizada(const QString &mensajeFinDOS, const QString &nombrePrograma)
{
    return mensajeFinDOS + u" - "_s + nombrePrograma;
}

Result<ProcessEnd> EjecutaYEspera(const Command &programa, const Espera &espera)
{
    const QString titulo = tituloVentanaFinalizada(espera.mensajeFinDOS, espera.nombrePrograma);
    if (!espera.oculta)
        QCoreApplication::processEvents();
    const QEventLoop::ProcessEventsFlags eventos =
        espera.oculta ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    WindowWatch ventanas;
    return runAndWait(programa, espera.oculta, kPausaMs, [&] {
        if (espera.pasada)
            espera.pasada();
        QCoreApplication::processEvents(eventos);
        ventanas.closeTitled(titulo);
    });
}

}  // namespace kv
