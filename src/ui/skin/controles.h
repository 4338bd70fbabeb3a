#pragma once

#include "ui/skin/skin.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace kv {

// The builders every skinned window uses. Each control gets its parent, its name (the one the
// program has always given it) and its place in the parent, in logical pixels.

// A still picture at its own size.
QLabel *imagen(QWidget *parent, const QString &name, const QString &picture, int x, int y);
// An invisible hot spot over a part of the background.
QWidget *zona(QWidget *parent, const QString &name, const QRect &rect);
// A caption under a picture button: light green, centred, transparent, wrapping.
QLabel *etiquetaBoton(QWidget *parent, const QString &name, const QRect &rect, const QString &text);

// Whether the event is a press of Enter, on the main keyboard or the keypad.
[[nodiscard]] bool esIntro(const QEvent *event);

// A plain control of type W, named and placed.
template <typename W> W *control(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(rect);
    return w;
}

// A caption label in light green, wrapping.
QLabel *rotulo(QWidget *parent, const QString &name, const QRect &rect,
               Qt::Alignment alineacion = Qt::AlignLeft);
// A horizontal separator line across the window.
QFrame *separador(QWidget *parent, int top);
// A small command button with a text.
QPushButton *botonTexto(QWidget *parent, const QString &name, const QRect &rect, const QString &text);
// The small "OK" command button.
QPushButton *botonOK(QWidget *parent, const QString &name, const QRect &rect);

// A one-line label whose text, when wider than the label, is drawn with its middle left out,
// so that both ends stay readable; text() keeps the whole text, which its tooltip shows.
class EtiquetaElidida final : public QLabel {
    Q_OBJECT
public:
    explicit EtiquetaElidida(QWidget *parent);
    // The text as it is drawn.
    [[nodiscard]] QString textoVisible() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
};

// A picture button: the normal image, and the pressed image shown in its place while a mouse
// button is held. The release reaches the button even when the pointer has left it, so the
// action runs wherever the button goes up; any mouse button works. Tab reaches it, and Space or
// Enter press it while it has the focus, which it shows.
class BotonImagen final : public QWidget {
    Q_OBJECT
public:
    BotonImagen(const QString &normal, const QString &pulsado, QWidget *parent);
    [[nodiscard]] bool estaPulsado() const { return pulsado_; }
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void presionado();  // the pressed image is showing
    void soltado();     // the normal image is back; run the action

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void presionar();
    void soltar();

    QString normal_;
    QString pulsadoImagen_;
    bool pulsado_ = false;
};

// The picture button of the pictures PICTURE_n (normal) and PICTURE_p (pressed).
BotonImagen *botonImagen(QWidget *parent, const QString &name, const QString &picture, int x, int y);

// A web link: its picture with a caption in the text area, red, yellow while pressed.
class EnlaceImagen final : public QLabel {
    Q_OBJECT
public:
    EnlaceImagen(const QString &picture, const QString &caption, QWidget *parent);

Q_SIGNALS:
    void soltado();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Tab reaches it; Space or Enter follow it, as a picture button is pressed.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QString picture_;
    QLabel *caption_;
};

EnlaceImagen *enlaceImagen(QWidget *parent, const QString &name, const QString &picture,
                           const QString &caption, int x, int y);

// A link of text alone: red and underlined with a pointing hand, yellow while pressed; the
// release turns it red again, lets the colour show and then asks for the action.
class EnlaceTexto final : public QLabel {
    Q_OBJECT
public:
    EnlaceTexto(const QString &caption, QWidget *parent);

Q_SIGNALS:
    void soltado();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

EnlaceTexto *enlaceTexto(QWidget *parent, const QString &name, const QRect &rect, const QString &caption);

}  // namespace kv
