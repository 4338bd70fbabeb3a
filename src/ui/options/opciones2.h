#pragma once

#include "core/settings/opciones.h"
#include "ui/skin/controles.h"
#include "ui/skin/ventana.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace kv {

struct Modulo;

// The advanced options window: remembering the last selection (in effect at once), the
// folder filters, the end-of-session word and showing the hidden games, saved together by one
// press. Opened from the options window.
class Opciones2 final : public DialogoMosaico {
    Q_OBJECT
public:
    Opciones2(Modulo &modulo, QWidget *parent);

private:
    void Textos();
    void crearOpciones();
    void crearCajas();
    void crearBotones();
    void cargar();
    void conectar();
    [[nodiscard]] ValoresOpciones2 valores() const;
    void elegirOpcion();
    void grabar();

    Modulo &modulo_;
    ValoresOpciones2 inicial_;

    QLabel *TXT_Guardar = nullptr;
    QRadioButton *Opcion1 = nullptr;
    QRadioButton *Opcion2 = nullptr;
    QLabel *TXT_GuardarAviso = nullptr;
    QLabel *TXT_Filtros = nullptr;
    QLineEdit *CajaTexto1 = nullptr;
    QLabel *TXT_FinDOS = nullptr;
    QLineEdit *CajaTexto2 = nullptr;
    QLabel *TXT_FinDOSAviso = nullptr;
    QCheckBox *CheckOcultos = nullptr;
    BotonImagen *Disco1 = nullptr;
    QLabel *TXT_Grabar = nullptr;
    BotonImagen *Flecha2 = nullptr;
    QLabel *TXT_Volver = nullptr;
};

}  // namespace kv
