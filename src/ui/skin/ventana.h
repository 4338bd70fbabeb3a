#pragma once

#include <QDialog>
#include <QList>

namespace kv {

// A skinned dialog. A dialog that its Part lets the user leave only through its own pictures
// calls protegerCierre(): from then on neither the window manager's close request nor Escape
// ends it, and its pictures end it with terminar().
class DialogoSkin : public QDialog {
    Q_OBJECT
public:
    explicit DialogoSkin(QWidget *parent, Qt::WindowFlags flags = {});

protected:
    void protegerCierre() { protegido_ = true; }
    // Ends the dialog with `resultado` (what exec() returns), past the guard.
    void terminar(int resultado);

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool protegido_ = false;
    bool terminado_ = false;
};

// A dialog painted with the 197 x 197 tile repeated from its top left corner, as every
// skinned dialog but the first-run chooser is: a fixed-size window with a title bar and, unless
// it is the message box, a close button (over a main window that fills the screen, neither). Its
// lists, text boxes and buttons take the skin's style.
class DialogoMosaico : public DialogoSkin {
    Q_OBJECT
public:
    enum class Cierre { ConBoton, SinBoton };
    explicit DialogoMosaico(QWidget *parent, Cierre cierre = Cierre::ConBoton);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    [[nodiscard]] static Qt::WindowFlags banderas(const QWidget *parent, Cierre cierre);
};

// The Tab key visits these controls in this order.
void ordenTabulador(const QList<QWidget *> &controles);

// Places a window in the middle of the screen it is on, as a window without a parent opens.
void centrarEnPantalla(QWidget *ventana);

// Dragging `titulo`, a picture standing for a title bar, moves its window; the right button
// does not.
void moverVentanaConTitulo(QWidget *titulo);

}  // namespace kv
