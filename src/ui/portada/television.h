#pragma once

#include <QLabel>
#include <QWidget>

namespace kv {

// The television of the main window, Graf_TV: the information line on its plate, the
// screenshot on its screen, the zoom keys and the OFF key as hot spots, the marker of the
// zoom in use and the two indicators shown while screenshots are off. It stands at its place
// in the main window, which wires its controls.
class Television final : public QWidget {
    Q_OBJECT
public:
    explicit Television(QWidget *portada);

    QLabel *TXT_Info = nullptr;
    QLabel *Graf_Imagen = nullptr;
    QWidget *X2 = nullptr;
    QWidget *X3 = nullptr;
    QWidget *X4 = nullptr;
    QWidget *X5 = nullptr;
    QWidget *OFF = nullptr;
    QLabel *Boton = nullptr;
    QLabel *BotonARR = nullptr;
    QLabel *BotonABJ = nullptr;
};

}  // namespace kv
