#pragma once

#include "core/roms/modelojuegos.h"
#include "core/seleccion/busqueda.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace kv {

class TextosIdioma;
class RolesControles;
class Fichas;

// The game panel of the main window: the count label, the game list Lista1 with its pop-up menu,
// finding a game by typing its name, the long-description box that shows an entry too wide for
// the list, and the way to begin while the catalogue is empty. The list shows a model of the
// scan's records through the view the user keeps for the system, favourites marked and what was
// played told in a tip; the main window fills the panel and acts on its signals.
class PanelJuegos final : public QWidget {
    Q_OBJECT
public:
    PanelJuegos(RolesControles &roles, const Fichas &fichas, QWidget *portada);
    PanelJuegos(const PanelJuegos &) = delete;
    PanelJuegos &operator=(const PanelJuegos &) = delete;

    void Textos(const TextosIdioma &textos);

    // The entries of a list fill of `sistema` in the order shown, and what the fill counted; the
    // selection is the caller's to make.
    void llenar(ResultadoLista resultado, const QString &sistema);
    void vaciar();
    // The games the view shows.
    [[nodiscard]] int cuenta() const;
    // The view, or the records it is made from, changed: the list again, the selected game kept
    // where the view still shows it, else the first game or (`mismaFila`) the one that took its
    // row.
    void verVista(bool mismaFila = false);
    // Selects a game of the view at random: another than the one selected, when there is one.
    void alAzar();
    // The filter box over the count: what is typed in it narrows the list at once.
    void abrirFiltro();
    // The whole view again, the selected game kept; the box closes.
    void quitarFiltro();
    // Typing into the filter from elsewhere (the pad's letter picker): a character, or the last
    // one taken back.
    void teclearFiltro(const QString &texto);
    void borrarFiltro();
    // What the last fill counted: every name taken (NumeroRoms), and the game folders.
    [[nodiscard]] int numeroRoms() const { return NumeroRoms_; }
    [[nodiscard]] int numeroDirectorios() const { return NumeroDirectorios_; }
    // The selected game's record, until the list is filled or emptied again; none when no game
    // is selected.
    [[nodiscard]] const EntradaJuego *seleccionado() const;
    // Selects the entry of that file (none when it is gone), or without a file the first entry.
    void seleccionar(const std::optional<QString> &archivo);
    // The count label of the whole list; another view shows its own count with it.
    void ponerCuenta(const QString &texto);
    void mostrarAvisoCatalogo(bool mostrar);
    void ocultarDescripcionLarga();
    // The list taking the keyboard and the mouse again, whatever its roles had said.
    void desbloquear();
    void enfocar();
    // Moves in the list as the key `tecla` does (the arrows, the pages), the keyboard given to it.
    void pulsarTecla(int tecla);

Q_SIGNALS:
    void seleccionCambiada();
    void intro();  // Enter on the list or on the long-description box
    void describir();
    void borrar();
    void parametros();
    void favorito();
    void ocultar();
    void siguienteVista();
    void alAzarPedido();
    void filtroPedido();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void crearControles(RolesControles &roles);
    [[nodiscard]] bool teclaLista(const QKeyEvent *tecla);
    [[nodiscard]] bool ratonLista(QObject *objeto, QEvent *event);
    void buscarTecleado(int fila);
    void terminarBusqueda();
    // The row of the model that the view shows selected, -1 for none, and the other way round.
    [[nodiscard]] int filaActual() const;
    void ponerFila(int fila);
    void mostrarDescripcionLarga(const QPoint &enLista);
    void abrirMenu(const QPoint &global);
    void mostrarCuenta();
    void filtrar(const QString &tecleado);
    [[nodiscard]] bool teclaFiltro(const QKeyEvent *tecla);
    // What was played of the game of `fila`, in a tip at `global`; none for a game never played.
    void mostrarPartidas(int fila, const QPoint &global);

    QLabel *TXT_InfoRoms = nullptr;
    ModeloJuegos *modelo_ = nullptr;
    QListView *Lista1 = nullptr;
    QMenu *MenuLista = nullptr;
    QAction *Menu_Describir = nullptr;
    QAction *Menu_Borrar = nullptr;
    QAction *Menu_Parametros = nullptr;
    QAction *Menu_Favorito = nullptr;
    QAction *Menu_Ocultar = nullptr;
    QAction *Menu_AlAzar = nullptr;
    QAction *Menu_Vista = nullptr;
    QAction *Menu_Filtro = nullptr;
    QLineEdit *FiltroLista = nullptr;
    QLabel *TXT_VistaVacia = nullptr;
    QLabel *TXT_Buscar = nullptr;
    QLabel *TXT_SinEmuladores = nullptr;
    QLabel *IMGDescripcionLarga = nullptr;
    int ElementoBajoCursor = -1;  // the entry under the pointer on its last move, or -1
    const TextosIdioma *textos_ = nullptr;
    QString cuentaTodos_;  // the count label of the whole list
    int NumeroRoms_ = 0;
    int NumeroDirectorios_ = 0;
    BusquedaTecleada busqueda_;
    QTimer finBusqueda_;
};

}  // namespace kv
