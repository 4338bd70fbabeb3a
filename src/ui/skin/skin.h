#pragma once

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace kv {

// The skin pictures are SVG files compiled into the program (":/skin/NAME.svg").
// cargarSkin registers them; it runs once, before the first window is built.
void cargarSkin();

// The picture drawn at its logical size, sharp at the device pixel ratio.
[[nodiscard]] QPixmap pixmapSkin(const QString &name, QSize size, qreal devicePixelRatio);
// The picture's own size in logical pixels.
[[nodiscard]] QSize tamanoSkin(const QString &name);

// The light green of button captions, and the font the captions use.
inline constexpr QRgb kVerdeClaro = qRgb(192, 255, 192);
// The dark red of texts that are being worked on (colour value 192).
inline constexpr QRgb kRojoOscuro = qRgb(192, 0, 0);
[[nodiscard]] QFont fuenteEtiqueta();

// Sets the colour a label's text is drawn in.
void colorearTexto(QWidget *widget, const QColor &colour);

// A caption under a picture button: light green, centred, transparent, wrapping.
QLabel *etiquetaBoton(QWidget *parent, const QString &objectName, const QRect &rect, const QString &text);

// A picture button: the normal image, and the pressed image shown in its place while a mouse
// button is held. The release reaches the button even when the pointer has left it, so the
// action runs wherever the button goes up; any mouse button works.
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

private:
    QString normal_;
    QString pulsadoImagen_;
    bool pulsado_ = false;
};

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

private:
    QString picture_;
    QLabel *caption_;
};

// A dialog painted with the 197 x 197 tile repeated from its top left corner, as every
// skinned dialog is.
class DialogoMosaico : public QDialog {
    Q_OBJECT
public:
    explicit DialogoMosaico(QWidget *parent, Qt::WindowFlags flags = {});

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace kv
