#include "core/launch/espera.h"

#include "core/platform/x11windows.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <optional>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Between two passes. The window's events are handled as they come, a finished window is
// looked for as soon as the display tells of a window made or renamed, and the program's end
// wakes the wait at once: a pass only refreshes the information line, and each one wakes a
// sleeping processor.
constexpr int kPausaMs = 1000;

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
    const auto mirarVentanas = [&] { ventanas.closeTitled(titulo); };
    std::optional<QSocketNotifier> aviso;
    if (ventanas.descriptor() >= 0) {
        aviso.emplace(ventanas.descriptor(), QSocketNotifier::Read);
        QObject::connect(&*aviso, &QSocketNotifier::activated, mirarVentanas);
    }
    return runAndWait(
        programa, espera.oculta, kPausaMs,
        [&] {
            if (espera.pasada)
                espera.pasada();
            mirarVentanas();
        },
        eventos);
}

}  // namespace kv
