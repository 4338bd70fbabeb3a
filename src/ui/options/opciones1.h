#pragma once

#include "ui/skin/controles.h"
#include "ui/skin/ventana.h"

#include <QComboBox>
#include <QPushButton>

#include <functional>

namespace kv {

struct Modulo;

// What the options change in the main window at once: the viewer's colours after an editor
// choice, and every text after a language choice.
struct LlamadasOpciones {
    std::function<void()> editorCambiado;
    std::function<void()> idiomaCambiado;
};

// The options window: the editor kind and the language file, effective in memory as soon as
// they are chosen and saved one section per press. The caller builds it, calls Textos() and
// shows it modally.
class Opciones1 final : public DialogoMosaico {
    Q_OBJECT
public:
    Opciones1(Modulo &modulo, LlamadasOpciones llamadas, QWidget *parent);

    // The title and captions from the language texts.
    void Textos();

    QLabel *TXT_Editor = nullptr;
    QComboBox *Combo1 = nullptr;
    QLabel *TXT_Idioma = nullptr;
    QComboBox *Combo2 = nullptr;
    QLabel *TXT_InfoLNG = nullptr;
    QLabel *TXT_EditarLNG = nullptr;
    QPushButton *Boton2 = nullptr;
    QPushButton *Boton_CFGAv = nullptr;
    BotonImagen *Disco1 = nullptr;
    QLabel *TXT_Grabar = nullptr;
    BotonImagen *Flecha2 = nullptr;
    QLabel *TXT_Volver = nullptr;

private:
    void crearControles();
    void crearBotones();
    void cargar();
    void conectar();
    void llenarEditores();
    [[nodiscard]] int editorElegido() const;
    void elegirEditor();
    void elegirIdioma();
    void editarIdioma();
    void opcionesAvanzadas();
    void grabar();

    Modulo &modulo_;
    LlamadasOpciones llamadas_;
    int editorInicial_ = -1;
    QString idiomaInicial_;
};

}  // namespace kv
