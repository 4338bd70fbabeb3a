#pragma once

#include <QLabel>
#include <QMenu>
#include <QWidget>

namespace kv {

class Aumento;

// The television of the main window, Graf_TV: the information line on its plate, the
// screenshot on its screen, the zoom keys and the OFF key as hot spots, the marker of the zoom
// in use and the two indicators shown while screenshots are off. Holding the mouse button on
// the screenshot shows it enlarged in the zoom window; the right button opens the zoom menu.
// The main window says what to show; the television keeps the zoom.
class Television final : public QWidget {
    Q_OBJECT
public:
    explicit Television(QWidget *portada);
    Television(const Television &) = delete;
    Television &operator=(const Television &) = delete;

    void ponerInfo(const QString &texto);
    void colorearInfo(const QColor &color);
    // The information line is hidden until the window has been painted once at start-up.
    void mostrarInfo(bool mostrar);

    // Whether a screenshot is wanted: screenshots are on, or no game has been shown yet.
    [[nodiscard]] bool quiereCaptura() const;
    // The picture file of the selected game; an empty name, or a file that cannot be read,
    // shows the blank picture.
    void mostrarCaptura(const QString &archivo);
    void mostrarNegro();
    // 2 to 5, or 0: screenshots off.
    void elegirZoom(int factor);
    // Shows the screenshot enlarged, as holding the mouse on it does, or hides it again.
    void alternarAumento();
    // While the list fills the screenshot takes no click, but keeps its colours.
    void bloquear(bool bloqueada);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void crearControles();
    void crearMenuZoom();
    bool ratonImagen(const QMouseEvent *raton, bool pulsado);
    void mostrarAumento();
    [[nodiscard]] bool zoomEnUso() const { return FactorZoom_ >= 2 && FactorZoom_ <= 5; }

    QLabel *TXT_Info = nullptr;
    QLabel *Graf_Imagen = nullptr;
    QList<QWidget *> teclas_;  // X2, X3, X4, X5 and OFF
    QLabel *Boton = nullptr;
    QLabel *BotonARR = nullptr;
    QLabel *BotonABJ = nullptr;
    QMenu *Menu_Graf_Imagen = nullptr;
    Aumento *aumento_ = nullptr;
    int FactorZoom_ = 2;
    bool PrimeraSeleccion_ = true;
};

}  // namespace kv
