#pragma once

#include "core/settings/tamanoventana.h"
#include "ui/skin/controles.h"
#include "ui/skin/ventana.h"

#include <QComboBox>
#include <QPushButton>

namespace kv {

struct Modulo;

// The options window: the editor kind and the language file, effective in memory as soon as
// they are chosen (the main window follows through the two signals) and saved one section per
// press; and the window size, saved along and in use from the next start. The caller builds it and shows it
// modally.
class Opciones1 final : public DialogoMosaico {
    Q_OBJECT
public:
    Opciones1(Modulo &modulo, QWidget *parent);

Q_SIGNALS:
    void editorCambiado();
    void idiomaCambiado();

private:
    // The title and captions from the language texts.
    void Textos();
    void crearControles();
    void crearBotones();
    void cargar();
    void conectar();
    void llenarEditores();
    [[nodiscard]] int editorElegido() const;
    void llenarTamanos();
    [[nodiscard]] TamanoVentana tamanoElegido() const;
    void elegirEditor();
    void elegirIdioma();
    void editarIdioma();
    void opcionesAvanzadas();
    void grabar();

    QLabel *TXT_Editor = nullptr;
    QComboBox *Combo1 = nullptr;
    QLabel *TXT_Idioma = nullptr;
    QComboBox *Combo2 = nullptr;
    QLabel *TXT_InfoLNG = nullptr;
    QLabel *TXT_EditarLNG = nullptr;
    QPushButton *Boton2 = nullptr;
    QPushButton *Boton_CFGAv = nullptr;
    QLabel *TXT_TamanoVentana = nullptr;
    QComboBox *Combo3 = nullptr;
    BotonImagen *Disco1 = nullptr;
    QLabel *TXT_Grabar = nullptr;
    BotonImagen *Flecha2 = nullptr;
    QLabel *TXT_Volver = nullptr;

    Modulo &modulo_;
    int editorInicial_ = -1;
    QString idiomaInicial_;
    TamanoVentana tamanoInicial_;  // as Kaveli.ven says, or as last saved here
};

}  // namespace kv
