#pragma once

#include "core/base/failure.h"
#include "core/platform/processes.h"
#include "ui/skin/controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QWidget>

namespace kv {

struct Modulo;
enum class Texto;
class Aumento;

// The main window: the skinned 411 x 381 window from which everything starts. Its methods
// are spread by concern: portada.cpp builds and wires it, arranque.cpp starts and ends the
// program, lista.cpp fills the drop-downs, the game list and the information line, jugar.cpp
// launches. The television (television.h) and the text viewer (visor.h) are child widgets of
// their own; their controls are reachable here too, under the same names.
class Portada final : public QWidget {
    Q_OBJECT
public:
    explicit Portada(Modulo &modulo);
    ~Portada() override;
    Portada(const Portada &) = delete;
    Portada &operator=(const Portada &) = delete;

    // The start-up: checks the required files, reads the settings (with the first-run
    // chooser), the language and the catalogue, shows the window and lists the games. On a
    // failure it shows the start-up error box and returns false: the program then ends.
    [[nodiscard]] bool arrancar();

    void Textos();
    void Llena_Combos();
    void LlenaEmuladores();
    void Llena_Lista();
    void LLena_INFO();
    void GrabaUltimaSeleccion();
    void Jugar();
    // Starts the program and returns when it has ended; meanwhile the window paints but takes
    // no input, the information line is refreshed and the window the program leaves behind
    // when it finishes is closed. A program that cannot be started fails at once.
    Status EjecutaYEspera(const Programa &programa);

    // The selected system's index and emulator's slot, or -1.
    [[nodiscard]] int sistemaSeleccionado() const;
    [[nodiscard]] int emuladorSeleccionado() const;

    // Controls, named as the program has always named them.
    QWidget *Titulo1 = nullptr;
    BotonImagen *Flecha2 = nullptr;
    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;
    BotonImagen *Menos2a = nullptr;
    BotonImagen *Menos2b = nullptr;
    EnlaceImagen *WEB1 = nullptr;
    EnlaceImagen *WEB2 = nullptr;
    QLabel *TXT_InfoRoms = nullptr;
    QListWidget *Lista1 = nullptr;
    QMenu *MenuLista = nullptr;
    QAction *Menu_Describir = nullptr;
    QAction *Menu_Borrar = nullptr;
    QAction *Menu_Parametros = nullptr;
    QWidget *Graf_TV = nullptr;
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
    BotonImagen *BotonA2 = nullptr;
    BotonImagen *BotonB2 = nullptr;
    QCheckBox *Check1 = nullptr;
    BotonImagen *BotonC2 = nullptr;
    BotonImagen *BotonD2 = nullptr;
    BotonImagen *E1 = nullptr;
    BotonImagen *D1 = nullptr;
    BotonImagen *JugarB1 = nullptr;
    QLabel *TXT_Boton = nullptr;
    BotonImagen *Boton1b = nullptr;
    BotonImagen *Boton2b = nullptr;
    BotonImagen *Boton3b = nullptr;
    BotonImagen *Boton4b = nullptr;
    BotonImagen *Boton5b = nullptr;
    BotonImagen *Boton6b = nullptr;
    QLabel *TXT_Describir = nullptr;
    QLabel *TXT_Borrar = nullptr;
    QLabel *TXT_VerAyuda = nullptr;
    QLabel *TXT_VerConfig = nullptr;
    QLabel *TXT_Configurar = nullptr;
    QLabel *TXT_Opciones = nullptr;
    QLabel *TXT_Utilidades = nullptr;
    QLabel *TXT_AcercaDe = nullptr;
    QLabel *TXT_Ayuda = nullptr;
    QPlainTextEdit *Editor = nullptr;
    BotonImagen *FlechaE2 = nullptr;
    BotonImagen *Edit2 = nullptr;
    BotonImagen *BlocDeNotas2 = nullptr;
    Aumento *aumento = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void crearTitulo();
    void crearListas();
    void crearTelevision();
    void crearBotonesJuego();
    void crearBotonesPrograma();
    void crearVisor();
    void conectar();
    [[nodiscard]] QList<QWidget *> controlesDeAccion() const;
    void mostrarNegro();
    void clicSistema();
    void clicEmulador();
    void avisar(Texto titulo, Texto texto);

    Modulo &modulo_;
    bool saliendo_ = false;  // the exit arrow is ending the program
};

}  // namespace kv
