// The game controllers in the main window.
#include "ui/portada/portada.h"

#include "core/modulo.h"
#include "core/platform/gamepad.h"
#include "ui/portada/paneljuegos.h"
#include "ui/portada/selectores.h"
#include "ui/portada/television.h"
#include "ui/portada/visor.h"
#include "ui/skin/mando.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace kv {

void Portada::conectarMando()
{
    // A user's own mappings, for a pad SDL does not know, sit beside the program's files.
    mando_ = new Gamepad(modulo_.carpetaPrograma + u"/gamecontrollerdb.txt"_s, this);
    connect(mando_, &Gamepad::pressed, this, &Portada::botonMando);
}

void Portada::botonMando(PadButton pulsado)
{
    const BotonMapa *fila = filaMapa(pulsado, mando_->held(PadButton::Back));
    // A pad acts only on the program in front; the window with the keyboard takes it.
    if (!fila || !QApplication::activeWindow())
        return;
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget() || visor_->isVisible()) {
        actuarEnVentana(fila->enVentanas);
        return;
    }
    // A launch's questions come as windows of their own; the list stays as the game left it.
    if (jugando_)
        return;
    switch (fila->enPortada) {
    case AccionMando::Subir:
        return panel_->pulsarTecla(Qt::Key_Up);
    case AccionMando::Bajar:
        return panel_->pulsarTecla(Qt::Key_Down);
    case AccionMando::PaginaArriba:
        return panel_->pulsarTecla(Qt::Key_PageUp);
    case AccionMando::PaginaAbajo:
        return panel_->pulsarTecla(Qt::Key_PageDown);
    case AccionMando::Jugar:
        return Jugar();
    case AccionMando::EmuladorAnterior:
        return selectores_->pasarEmulador(-1);
    case AccionMando::EmuladorSiguiente:
        return selectores_->pasarEmulador(1);
    case AccionMando::SistemaAnterior:
        return selectores_->pasarSistema(-1);
    case AccionMando::SistemaSiguiente:
        return selectores_->pasarSistema(1);
    case AccionMando::Aumento:
        return tv_->alternarAumento();
    case AccionMando::Utilidades:
        if (boton(u"Boton3b"_s)->isEnabled())
            abrirUtilidades();
        return;
    case AccionMando::Salir:
        // As the exit arrow, and only when it could be pressed.
        if (Flecha2->isEnabled())
            GrabaUltimaSeleccion();
        return;
    default:
        return;
    }
}

}  // namespace kv
