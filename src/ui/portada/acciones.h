#pragma once

#include <QObject>
#include <QWidget>

namespace kv {

struct Modulo;
class Selectores;
class PanelJuegos;

// What the main window's buttons and the list's menu do to the selected game (its description,
// its deletion, its own parameters, its favourite mark, hiding it), to the list's view, and to
// the catalogue (the "-" buttons). Each asks first where it must, writes through the core, and
// says when the window must show the change.
class Acciones final : public QObject {
    Q_OBJECT
public:
    Acciones(Modulo &modulo, Selectores &selectores, PanelJuegos &panel, QWidget *ventana);

    void Describir();
    void Borrar();
    void Parametros();
    void alternarFavorito();
    // Hides the selected game from every view, asking first; a hidden one, listed while hidden
    // games are shown, is shown again.
    void ocultar();
    void siguienteVista();
    void quitarSistema();
    void quitarEmulador();

Q_SIGNALS:
    void juegosCambiados();  // the game list must be filled anew
    // A system or an emulator went, and the drop-downs were filled anew.
    void quitado(bool sistema);

private:
    Modulo &modulo_;
    Selectores &selectores_;
    PanelJuegos &panel_;
    QWidget *ventana_;
};

}  // namespace kv
