// The game controllers in the main window.
#include "ui/portada/portada.h"

#include "core/modulo.h"
#include "core/platform/gamepad.h"
#include "ui/portada/acciones.h"
#include "ui/portada/paneljuegos.h"
#include "ui/portada/selectores.h"
#include "ui/portada/tecladomando.h"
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
    connect(teclado_, &TecladoMando::letra, panel_, &PanelJuegos::teclearFiltro);
    connect(teclado_, &TecladoMando::borrar, panel_, &PanelJuegos::borrarFiltro);
    connect(teclado_, &TecladoMando::hecho, teclado_, &QWidget::hide);
}

bool Portada::botonTeclado(PadButton pulsado)
{
    if (!teclado_->isVisible())
        return false;
    switch (pulsado) {
    case PadButton::Up:
        teclado_->mover(0, -1);
        break;
    case PadButton::Down:
        teclado_->mover(0, 1);
        break;
    case PadButton::Left:
        teclado_->mover(-1, 0);
        break;
    case PadButton::Right:
        teclado_->mover(1, 0);
        break;
    case PadButton::A:
        teclado_->pulsar();
        break;
    case PadButton::B:
        teclado_->hide();
        break;
    default:
        break;
    }
    return true;
}

void Portada::botonMando(PadButton pulsado)
{
    const BotonMapa *fila = filaMapa(pulsado, mando_->held(PadButton::Back));
    // A pad acts only on the program in front; the window with the keyboard takes it.
    if (!fila || !QApplication::activeWindow())
        return;
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget() || visorAbierto()) {
        actuarEnVentana(fila->enVentanas);
        return;
    }
    // A launch's questions come as windows of their own; the list stays as the game left it.
    if (jugando_ || botonTeclado(pulsado))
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
    // The drop-downs rest while a list fills, as they do for the mouse.
    case AccionMando::EmuladorAnterior:
        return listando_ ? void() : selectores_->pasarEmulador(-1);
    case AccionMando::EmuladorSiguiente:
        return listando_ ? void() : selectores_->pasarEmulador(1);
    case AccionMando::SistemaAnterior:
        return listando_ ? void() : selectores_->pasarSistema(-1);
    case AccionMando::SistemaSiguiente:
        return listando_ ? void() : selectores_->pasarSistema(1);
    case AccionMando::Aumento:
        return tv_->alternarAumento();
    // As their keys: Ctrl+D, F4 and Ctrl+R.
    case AccionMando::Favorito:
        return enLista([this] { acciones_->alternarFavorito(); });
    case AccionMando::SiguienteVista:
        return enLista([this] { acciones_->siguienteVista(); });
    case AccionMando::AlAzar:
        return enLista([this] { panel_->alAzar(); });
    case AccionMando::Letras:
        return enLista([this] {
            panel_->abrirFiltro();
            teclado_->show();
            teclado_->raise();
        });
    case AccionMando::Utilidades:
        if (puedeAbrirVentanas())
            abrirUtilidades();
        return;
    case AccionMando::Salir:
        // As the exit arrow, and only when it could be pressed.
        if (!listando_)
            GrabaUltimaSeleccion();
        return;
    default:
        return;
    }
}

}  // namespace kv
