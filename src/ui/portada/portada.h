#pragma once

#include "core/base/failure.h"
#include "core/launch/espera.h"
#include "core/roms/capturas.h"
#include "core/roms/listaroms.h"
#include "core/roms/vigia.h"
#include "core/seleccion/seleccion.h"
#include "ui/portada/roles.h"
#include "ui/skin/controles.h"

#include <QCheckBox>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kv {

struct Modulo;
struct LlamadasLanzamiento;
enum class Texto;
struct ResultadoPaso2;
struct Grabacion;
class Television;
class TecladoMando;
class PanelJuegos;
class Selectores;
class Visor;
class Acciones;
class Gamepad;
enum class PadButton;

// The main window: the skinned 411 x 381 window from which everything starts. It is a
// composition: the drop-downs (Selectores), the game panel (PanelJuegos), the television
// (Television) and the text viewer (Visor) are child widgets that own their controls and their
// behaviour; the window builds the two rows of buttons, wires the children and does what needs
// them together. Its methods are spread by concern: portada.cpp builds and wires it,
// arranque.cpp starts and ends the program, lista.cpp fills the game list and follows the
// choices, basedatos.cpp the database mode, jugar.cpp launches, ventanas.cpp opens the program's
// other windows and the tools; what is done to the selected game and to the catalogue is
// Acciones' (acciones.h).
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
    // Starts the selected game and waits for its emulator.
    void Jugar();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // Back in the window: games copied into the ROM folder and screenshots saved meanwhile are
    // shown, without a scan of a folder that did not change.
    void changeEvent(QEvent *event) override;

private:
    void crearControles();
    void crearBotones();
    void conectar();
    void conectarBotones();
    [[nodiscard]] BotonImagen *boton(const QString &nombre) const;
    [[nodiscard]] Status leerArchivos();
    void Textos();
    void GrabaUltimaSeleccion();
    // The window as large as the screen, black around the designed window in its middle.
    void llenarPantalla();
    // The game list (lista.cpp): its fill, the information line and the choices above it.
    // Llena_Lista selects the entry of `entrada`'s file (none when it is gone), or the first.
    void Llena_Lista(const std::optional<QString> &entrada = std::nullopt);
    // F5: the games of the ROM folder as they are now, the selected one kept when it is there.
    void refrescarLista();
    // Lists again, or shows the picture again, when the ROM folder or the screenshot folder
    // gained or lost a file since the list was made.
    void refrescarSiCambio();
    void LLena_INFO();
    void clicLista();
    void clicSistema();
    void clicEmulador();
    // The one place where the selection's answer to an event reaches the controls: the
    // drop-downs from `tablas`, the play button's caption, then the game list.
    void aplicar(const Seleccion::Plan &plan, const Catalogo &tablas);
    // The user's catalogue or the master database read again: the tables the next plan is
    // made from, empty when the file cannot be read.
    [[nodiscard]] const Catalogo &cargarTablas(bool maestra);
    void rotular();
    // The list of a system that shows no emulator.
    void vaciarLista();
    // The program's windows open from the bottom row and its keys: not while a list fills, nor
    // over the master database.
    [[nodiscard]] bool puedeAbrirVentanas() const;
    // The list's marks, views and random game act: not while the list fills or a game runs,
    // under the viewer, or over the master database.
    [[nodiscard]] bool puedeActuarEnLista() const;
    // Does that to the selected game or the list's view, when the list can be acted on.
    void enLista(const std::function<void()> &accion);
    void ponerRotuloBoton(TipoEmulador tipo);
    void bloquearAcciones(bool bloquear);
    // What the list fill asks of the ROM folder of `emulador`, the system shown.
    [[nodiscard]] PeticionLista peticionLista(const Emulador &emulador) const;
    // The database mode (basedatos.cpp).
    void clicBaseDatos();
    // Leaves the database mode: the user's catalogue again, with the system, emulator and game
    // shown on entering it.
    void volverAlCatalogo();
    [[nodiscard]] LlamadasLanzamiento llamadasLanzamiento();
    // How the program `nombrePrograma` started from this window is waited for: the information
    // line is refreshed on every pass.
    [[nodiscard]] Espera esperaPrograma(const QString &nombrePrograma);
    // After a removal: nothing of the removed one stays listed.
    void trasQuitar(bool sistema);
    // The program's other windows and the tools outside it (ventanas.cpp).
    void abrirOpciones();
    void abrirUtilidades();
    void abrirConfiguracion();
    void mostrarGrabado(const ResultadoPaso2 &resultado);
    void abrirTextoPrograma(const QString &archivo);
    // The text viewer, made the first time a text is shown: most sessions never open it.
    [[nodiscard]] Visor &visor();
    [[nodiscard]] bool visorAbierto() const;
    // The game controllers (mando.cpp): read once the window is up, quiet while a game runs.
    void conectarMando();
    void botonMando(PadButton pulsado);
    // The letter picker takes every button while it is shown; true when it took this one.
    [[nodiscard]] bool botonTeclado(PadButton pulsado);

    Modulo &modulo_;
    RolesControles roles_;
    Selectores *selectores_ = nullptr;
    PanelJuegos *panel_ = nullptr;
    Television *tv_ = nullptr;
    Visor *visor_ = nullptr;  // until the first text shown
    Acciones *acciones_ = nullptr;
    Gamepad *mando_ = nullptr;
    TecladoMando *teclado_ = nullptr;  // the pad's letter picker, shown while it types
    QWidget *Titulo1 = nullptr;
    BotonImagen *Flecha2 = nullptr;
    QCheckBox *Check1 = nullptr;
    QLabel *TXT_Boton = nullptr;
    QList<std::pair<QLabel *, Texto>> rotulos_;  // the buttons' captions and their texts
    Capturas capturas_;
    VigiaCarpetas vigia_;    // the folders of the list and the picture shown
    QPoint origenSkin_;      // where the designed window sits: not at the corner when it fills the screen
    bool saliendo_ = false;  // the exit arrow is ending the program
    // The window's busy states: a list fills (its controls are stopped, and events come through
    // between names), a game runs (its wait lets window events through).
    bool listando_ = false;
    bool jugando_ = false;
    QList<QWidget *> ocultosPorVisor_;
    QPointer<QWidget> focoAntesDeBloquear_;  // the list loses the keyboard while it is disabled
};

}  // namespace kv
