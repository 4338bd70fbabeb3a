/*
 * Turns game controller actions into key events for whatever window has the keyboard, and looks up
 * a button's row in the controller map. filaMapa picks the row that matches whether Back is held,
 * falling back to the button's row without Back. actuarEnVentana picks a target: an open drop-down
 * list first, else the modal box, else the active window, then the control that has the focus in
 * it. teclear then sends that target a press and a release through sendEvent, so both are handled
 * before it returns.
 */
#include "ui/skin/mando.h"

#include "ui/skin/controles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>

namespace kv {

namespace {

void teclear(QWidget *destino, int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    // The QPointer turns null if handling the press destroyed the widget, so no release is sent to
    // a deleted object.
    const QPointer<QWidget> vivo(destino);
    QKeyEvent pulsada(QEvent::KeyPress, tecla, modificadores);
    QCoreApplication::sendEvent(destino, &pulsada);
    // The press may have closed the window it was in.
    if (vivo) {
        QKeyEvent soltada(QEvent::KeyRelease, tecla, modificadores);
        QCoreApplication::sendEvent(destino, &soltada);
    }
}

bool pulsaConEspacio(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const BotonImagen *>(w) || qobject_cast<const EnlaceImagen *>(w);
}

}  // namespace

// For example, A with Back held returns the Letras row, and X without Back returns Favorito. Up
// with Back held has no Back row, so the Up row without Back comes back. A button missing from the
// map gives nullptr.
const BotonMapa *filaMapa(PadButton boton, bool backPulsado)
{
    const BotonMapa *sinBack = nullptr;
    for (const BotonMapa &fila : kMapaMando) {
        if (fila.boton != boton)
            continue;
        if (fila.conBack == backPulsado)
            return &fila;
        if (!fila.conBack)
            sinBack = &fila;
    }
    return sinBack;
}

void actuarEnVentana(AccionMando accion)
{
    // Inside an open drop-down list, Tab would not move between entries, so the arrows move there
    // and Return and Escape choose or close it.
    if (QWidget *lista = QApplication::activePopupWidget()) {
        QWidget *destino = lista->focusWidget() ? lista->focusWidget() : lista;
        switch (accion) {
        case AccionMando::FocoAnterior:
            return teclear(destino, Qt::Key_Up);
        case AccionMando::FocoSiguiente:
            return teclear(destino, Qt::Key_Down);
        case AccionMando::Pulsar:
            return teclear(destino, Qt::Key_Return);
        case AccionMando::Volver:
            return teclear(destino, Qt::Key_Escape);
        // Main-window actions and Ninguna do nothing in a list.
        default:
            return;
        }
    }
    // The box waiting for an answer, else the window in front; in it, the control it gave the
    // keyboard to.
    QWidget *ventana = QApplication::activeModalWidget();
    if (!ventana)
        ventana = QApplication::activeWindow();
    if (!ventana)
        return;
    QWidget *destino = ventana->focusWidget() ? ventana->focusWidget() : ventana;
    switch (accion) {
    case AccionMando::FocoAnterior:
        return teclear(destino, Qt::Key_Backtab, Qt::ShiftModifier);
    case AccionMando::FocoSiguiente:
        return teclear(destino, Qt::Key_Tab);
    case AccionMando::Pulsar:
        // Picture buttons and picture links act only on Space or Enter. Text fields, lists and
        // other controls get Return.
        return teclear(destino, pulsaConEspacio(destino) ? Qt::Key_Space : Qt::Key_Return);
    case AccionMando::Volver:
        return teclear(destino, Qt::Key_Escape);
    default:
        return;
    }
}

}  // namespace kv
