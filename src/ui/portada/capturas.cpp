// The screenshot of the selected game, the zoom window and the television's keys.
#include "ui/portada/portada.h"

#include "core/modulo.h"
#include "core/roms/capturas.h"
#include "ui/dialogs/aumento.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The zoom window's size for each zoom factor, in twips.
QSize tamanoAumento(int factor)
{
    // Only 3, 4 and 5 have sizes of their own; 2, 0 and any other factor get the smallest one.
    switch (factor) {
    case 3:
        return {twips(4335), twips(3315)};
    case 4:
        return {twips(5035), twips(3780)};
    case 5:
        return {twips(5760), twips(4290)};
    default:
        return {twips(3495), twips(2835)};
    }
}

}  // namespace

// Each entry sets its zoom factor, with OFF giving 0; the character after & is the entry's key.
void Portada::crearMenuZoom()
{
    Menu_Graf_Imagen = new QMenu(this);
    const std::pair<QString, int> items[] = {
        {u"Zoom x&2"_s, 2}, {u"Zoom x&3"_s, 3}, {u"Zoom x&4"_s, 4}, {u"Zoom x&5"_s, 5}, {u"&OFF"_s, 0}};
    for (const auto &[texto, factor] : items) {
        QAction *accion = Menu_Graf_Imagen->addAction(texto);
        // The factor is captured by value, so each action keeps its own.
        connect(accion, &QAction::triggered, this, [this, f = factor] { elegirZoom(f); });
    }
}

void Portada::clicLista()
{
    LLena_INFO();
    mostrarCaptura();
}

// A picture is looked up only when zoom is on or a first selection is pending, and a game and an
// emulator are both shown; PrimeraSeleccion is cleared so that it counts once.
void Portada::mostrarCaptura()
{
    Modulo &m = modulo_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BotonARR->hide();
    QPixmap imagen;
    const std::optional<EntradaJuego> juego = juegoSeleccionado();
    const std::optional<Emulador> emulador = emuladorMostrado();
    if ((m.FactorZoom != 0 || m.PrimeraSeleccion != 0) && juego && emulador) {
        m.PrimeraSeleccion = 0;
        m.TipoEmulador = emulador->tipo;
        Graf_Imagen->show();
        const QString archivo = capturas_.buscar(emulador->IMG, nombreCaptura(*juego, emulador->tipo));
        // A picture that cannot be read is no game's picture: the blank one stands instead.
        if (!archivo.isEmpty())
            imagen.load(archivo);
    }
    // A picture not looked up, not found or not loaded leaves a null pixmap, and the blank one is
    // shown.
    if (imagen.isNull()) {
        mostrarNegro();
    } else {
        Graf_Imagen->setPixmap(imagen);
        // The zoom window is given the same picture, ready for the next press.
        aumento->Imagen->setPixmap(imagen);
    }
    // Every path reaches this, so the wait cursor pushed above is always removed.
    QApplication::restoreOverrideCursor();
}

// 0 turns zoom off and brings back the arrows; 2 to 5 hide the arrows and move the marker over
// that key, as at(factor - 2) needs: factor 4 takes X4.
void Portada::elegirZoom(int factor)
{
    if (factor == 0) {
        modulo_.FactorZoom = 0;
        Boton->hide();
        BotonABJ->show();
        BotonARR->show();
        Graf_Imagen->hide();
        return;
    }
    Graf_Imagen->setCursor(Qt::PointingHandCursor);
    Graf_Imagen->show();
    modulo_.FactorZoom = factor;
    BotonARR->hide();
    BotonABJ->hide();
    const QWidget *tecla = QList<QWidget *>{X2, X3, X4, X5}.at(factor - 2);
    Boton->move(tecla->pos());
    Boton->show();
}

void Portada::mostrarAumento()
{
    const QSize tamano = tamanoAumento(modulo_.FactorZoom);
    aumento->resize(tamano);
    aumento->Imagen->resize(tamano);
    // Centred on the main window, but never past the screen's edges.
    QRect donde(QPoint(), tamano);
    // With a visible area from 0 to 1919 and a window 300 wide, a centred left edge of 1800 is
    // clamped to 1919 - 300 + 1 = 1620; std::max keeps the left edge when the window is wider than
    // the screen.
    donde.moveCenter(geometry().center());
    if (const QScreen *pantalla = screen()) {
        const QRect visible = pantalla->availableGeometry();
        donde.moveLeft(std::clamp(donde.left(), visible.left(),
                                  std::max(visible.left(), visible.right() - tamano.width() + 1)));
        donde.moveTop(std::clamp(donde.top(), visible.top(),
                                 std::max(visible.top(), visible.bottom() - tamano.height() + 1)));
    }
    aumento->move(donde.topLeft());
    aumento->show();
}

// Looks only at mouse presses and releases; any other event goes on. true consumes the event.
bool Portada::ratonTelevision(QObject *objeto, QEvent *event)
{
    const auto *raton = dynamic_cast<QMouseEvent *>(event);
    if (!raton || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
        return false;
    const bool pulsado = event->type() == QEvent::MouseButtonPress;
    if (objeto == Graf_Imagen)
        return ratonImagen(raton, pulsado);
    // Every click on the frame is consumed; only a right press opens the zoom menu.
    if (objeto == Graf_TV) {
        if (pulsado && raton->button() == Qt::RightButton)
            Menu_Graf_Imagen->popup(raton->globalPosition().toPoint());
        return true;
    }
    const QList<QWidget *> teclas{X2, X3, X4, X5, OFF};
    const qsizetype tecla = teclas.indexOf(static_cast<QWidget *>(objeto));
    // Objects other than the zoom keys are not handled here.
    if (tecla < 0)
        return false;
    // A release still inside the key picks it: OFF, the fifth key, gives 0, and X2 to X5 give 2 to
    // 5; a release outside it does nothing but is still consumed.
    if (!pulsado && static_cast<QWidget *>(objeto)->rect().contains(raton->position().toPoint()))
        elegirZoom(tecla == 4 ? 0 : static_cast<int>(tecla) + 2);
    return true;
}

// A release always hides the zoom window; the middle button does nothing, the right one opens the
// menu only while the zoom window is hidden, and any other press shows it for factors 2 to 5.
bool Portada::ratonImagen(const QMouseEvent *raton, bool pulsado)
{
    if (!pulsado) {
        aumento->hide();
        return true;
    }
    if (raton->button() == Qt::MiddleButton)
        return true;
    if (raton->button() == Qt::RightButton) {
        if (aumento->isHidden())
            Menu_Graf_Imagen->popup(raton->globalPosition().toPoint());
        return true;
    }
    if (modulo_.FactorZoom >= 2 && modulo_.FactorZoom <= 5)
        mostrarAumento();
    return true;
}

}  // namespace kv
