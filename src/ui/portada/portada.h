#pragma once

#include "core/base/failure.h"
#include "core/catalogue/catalogo.h"
#include "core/launch/espera.h"
#include "core/roms/capturas.h"
#include "core/roms/listaroms.h"
#include "core/seleccion/busqueda.h"
#include "core/seleccion/seleccion.h"
#include "ui/skin/controles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

namespace kv {

struct Modulo;
struct PeticionLanzamiento;
struct LlamadasLanzamiento;
enum class Texto;
enum class TipoVisor;
struct TextoVisor;
class Aumento;
struct ResultadoPaso2;
struct Grabacion;

// The main window: the skinned 411 x 381 window from which everything starts. Its methods
// are spread by concern: portada.cpp builds and wires it, arranque.cpp starts and ends the
// program, combos.cpp fills the drop-downs and handles their choices, lista.cpp fills the game
// list and the information line, teclado.cpp the keyboard and finding a game by typing, jugar.cpp launches,
// acciones.cpp describes, deletes and parametrises the selected game, herramientas.cpp holds the viewer and
// the outside tools. The television (television.h) and the text viewer (visor.h) are child widgets of their
// own; their controls are reachable here too, under the same names.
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
    // Fails only on a saved position that is no number, which start-up reports.
    void Llena_Combos();
    void LlenaEmuladores();
    void Llena_Lista();
    void LLena_INFO();
    void GrabaUltimaSeleccion();
    void Jugar();
    void Describir();
    void Borrar();
    // Shows a text read for the viewer, after the notice when it was cut.
    void Edit(const TextoVisor &texto);
    // How an emulator started from this window is waited for: the information line is
    // refreshed on every pass.
    [[nodiscard]] Espera esperaEmulador();

    // The selected system's index and emulator's slot, or -1; the emulator they show.
    [[nodiscard]] int sistemaSeleccionado() const;
    [[nodiscard]] int emuladorSeleccionado() const;
    [[nodiscard]] std::optional<Emulador> emuladorMostrado() const;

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
    QMenu *Menu_Graf_Imagen = nullptr;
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
    QLabel *IMGDescripcionLarga = nullptr;
    // Over the game list: the text typed to find a game, and the way to begin while the
    // catalogue has no system.
    QLabel *TXT_Buscar = nullptr;
    QLabel *TXT_SinEmuladores = nullptr;
    // The list entry under the pointer on its last move, or -1.
    int ElementoBajoCursor = -1;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void crearTitulo();
    void crearListas();
    void crearTelevision();
    void crearBotonesJuego();
    void crearBotonesPrograma();
    void crearVisor();
    void conectar();
    // The keyboard (teclado.cpp): the focus of the pictures, F1, finding a game by typing.
    void prepararTeclado();
    [[nodiscard]] bool teclaLista(QObject *objeto, QEvent *event);
    [[nodiscard]] QStringList textosLista() const;
    void buscarTecleado(int fila);
    void terminarBusqueda();
    // Shows the way to begin while there is no system to choose.
    void mostrarAvisoCatalogo();
    // The long-description box and the game and tool actions (acciones.cpp, herramientas.cpp).
    void prepararAcciones();
    [[nodiscard]] QList<QWidget *> controlesDeAccion() const;
    [[nodiscard]] Status leerArchivos();
    void mostrarAlArrancar();
    void mostrarNegro();
    void clicSistema();
    void mostrarSinEmulador();
    void clicEmulador();
    void quitarSistema();
    void quitarEmulador();
    void ponerRotuloBoton(TipoEmulador tipo);
    void bloquearAcciones(bool bloquear);
    [[nodiscard]] ResultadoLista escanearJuegos();
    void mostrarJuegos(const ResultadoLista &resultado);
    // Selects the entry of that file, none when it is gone; or the first entry.
    void seleccionarEntrada(const std::optional<QString> &archivo);
    [[nodiscard]] std::optional<EntradaJuego> juegoSeleccionado() const;
    [[nodiscard]] PeticionLanzamiento peticionLanzamiento(const EntradaJuego &juego) const;
    [[nodiscard]] LlamadasLanzamiento llamadasLanzamiento();
    // A box with a text of its own and, below it, what came from outside (a path, an error).
    void informar(const QString &titulo, const QString &texto, const QString &detalle);
    void avisar(Texto titulo, Texto texto);
    [[nodiscard]] QList<QWidget *> controlesSinBaseDatos() const;
    void clicBaseDatos();
    void entrarBaseDatos();
    void dejarBaseDatos();
    // Leaves the database mode: the user's catalogue again, with the system and emulator shown
    // on entering it; gives back what was shown.
    Seleccion::Guardada volverAlCatalogo();
    void crearMenuZoom();
    void clicLista();
    void mostrarCaptura();
    void elegirZoom(int factor);  // 2 to 5, or 0: screenshots off
    void mostrarAumento();
    // The mouse on the screenshot, the television and its keys; true when it was theirs.
    [[nodiscard]] bool ratonTelevision(QObject *objeto, QEvent *event);
    bool ratonImagen(const QMouseEvent *raton, bool pulsado);
    // A question in the Pregunta layout, its text followed by the name; true when accepted.
    [[nodiscard]] bool confirmar(Texto titulo, Texto texto, const QString &nombre);
    // A line of text asked in the Entrada layout; nothing when the user went back or left it as it was.
    [[nodiscard]] std::optional<QString> pedirTexto(Texto titulo, Texto texto, const QString &valor);
    void Parametros();
    // Whether Kaveli.rom can hold the game's record with that text; a box says why not.
    [[nodiscard]] bool puedeGuardarse(const QString &clave, const QString &texto);
    [[nodiscard]] bool ratonLista(QObject *objeto, QEvent *event);
    void mostrarDescripcionLarga(const QPoint &enLista);
    void abrirMenuLista(const QPoint &global);
    void buscarVisor(TipoVisor tipo);
    void mostrarVisor(const QString &archivo, const TextoVisor &texto);
    void cerrarVisor();
    // xdg-open on a folder or file, waited for.
    [[nodiscard]] Result<ProcessEnd> abrirEsperando(const QString &destino);
    void abrirCarpetaEmulador();
    void abrirTerminal();
    void abrirTextoPrograma(const QString &archivo);
    void abrirWeb(bool sistema);
    // A program of the desktop that could not be started or that failed to open what it was
    // given, or a folder that is not there.
    void noArranca(const Failure &fallo);
    // The program's own windows (ventanas.cpp).
    void abrirAcercaDe();
    void abrirOpciones();
    void abrirUtilidades();
    // The configuration wizard (asistente.cpp), and the window brought to what it saved.
    void abrirConfiguracion();
    void mostrarGrabado(const ResultadoPaso2 &resultado);
    void informarGrabado(const Grabacion &grabacion);
    // A language chosen in the options: every text of this window again.
    void refrescarIdioma();

    Modulo &modulo_;
    Capturas capturas_;
    bool saliendo_ = false;  // the exit arrow is ending the program
    QString archivoVisor_;   // the file the viewer shows, for the two editor buttons
    QList<QWidget *> ocultosPorVisor_;
    BusquedaTecleada busqueda_;
    QTimer finBusqueda_;
};

}  // namespace kv
