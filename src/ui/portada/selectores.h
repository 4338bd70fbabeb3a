#pragma once

#include "core/base/failure.h"
#include "core/catalogue/catalogo.h"
#include "core/seleccion/seleccion.h"
#include "ui/skin/controles.h"

#include <QComboBox>
#include <QWidget>

#include <optional>

namespace kv {

struct Modulo;
class RolesControles;

// The system and emulator drop-downs of the main window, Combo1 and Combo2, with the "-" button
// beside each and the two web links. It fills them from the catalogue and tells which emulator
// they show; the main window decides what a choice does to the game list.
class Selectores final : public QWidget {
    Q_OBJECT
public:
    Selectores(Modulo &modulo, RolesControles &roles, QWidget *portada);
    Selectores(const Selectores &) = delete;
    Selectores &operator=(const Selectores &) = delete;

    // The drop-downs as the selection's plan says, from `tablas`: both filled and chosen in, or
    // the chosen system's emulators, or neither. Their signals are blocked meanwhile: a choice
    // made here is no click.
    void aplicar(const Seleccion::Plan &plan, const Catalogo &tablas);

    // The chosen system's index and emulator's slot, or -1; the emulator they show.
    [[nodiscard]] int sistema() const;
    [[nodiscard]] int emulador() const;
    [[nodiscard]] std::optional<Emulador> emuladorMostrado() const;
    [[nodiscard]] QString nombreSistema() const;
    [[nodiscard]] QString nombreEmulador() const;
    [[nodiscard]] int numSistemas() const;
    [[nodiscard]] int numEmuladores() const;
    // The previous (-1) or next (1) system or emulator, as a choice in the drop-down; nothing
    // past either end.
    void pasarSistema(int paso);
    void pasarEmulador(int paso);
    void enfocarSistema();
    void enfocarEmulador();
    // Tab goes from `antes` through the small buttons and links to the two drop-downs, and from
    // the emulator's drop-down on to `despues`: after a choice, the next Tab reaches the games.
    void encadenarTeclado(QWidget *antes, QWidget *despues);

Q_SIGNALS:
    void sistemaElegido();
    void emuladorElegido();
    void quitarSistema();
    void quitarEmulador();
    void intro();     // Enter in a drop-down
    void cargados();  // after both drop-downs were filled, whatever they hold

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void crearControles(RolesControles &roles);
    void abrirWeb(bool sistema);

    Modulo &modulo_;
    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;
    BotonImagen *Menos2a = nullptr;
    BotonImagen *Menos2b = nullptr;
    EnlaceImagen *WEB1 = nullptr;
    EnlaceImagen *WEB2 = nullptr;
};

}  // namespace kv
