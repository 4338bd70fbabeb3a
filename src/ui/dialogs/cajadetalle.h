#pragma once

#include "ui/skin/controles.h"
#include "ui/skin/ventana.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace kv {

// A notice that carries details: what went wrong, written as Caja's notices are, and under it
// what came from outside (a path, a program's own words) in a dark well that scrolls and whose
// text can be selected and copied. Both are shown as written, never read as markup; without
// details the notice stands alone. As Caja, it is answered only through its accept picture
// (a click, or Space or Enter while the picture has the keyboard): Escape and the window's
// close request do nothing.
class CajaDetalle final : public DialogoMosaico {
    Q_OBJECT
public:
    struct Mensaje {
        QString titulo{}, texto{}, detalle{}, aceptar{};
    };

    CajaDetalle(const Mensaje &mensaje, QWidget *parent);

private:
    void crearControles();
    void disponer(const Mensaje &mensaje);

    QLabel *Texto = nullptr;
    QPlainTextEdit *Detalle = nullptr;
    BotonImagen *Aceptar2 = nullptr;
    QLabel *TXT_Aceptar = nullptr;
};

}  // namespace kv
