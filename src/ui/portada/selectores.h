#pragma once

#include "core/base/failure.h"
#include "core/catalogue/catalogo.h"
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

    // Llena_Combos: reloads the catalogue and, in a full load, fills both drop-downs at the saved
    // positions (checked at start-up, so that the fill cannot fail).
    void Llena_Combos();
    // The emulators of the chosen system, none of them chosen; or none at all.
    void LlenaEmuladores();
    void vaciarEmuladores();

    // The chosen system's index and emulator's slot, or -1; the emulator they show.
    [[nodiscard]] int sistema() const;
    [[nodiscard]] int emulador() const;
    [[nodiscard]] std::optional<Emulador> emuladorMostrado() const;
    [[nodiscard]] QString nombreSistema() const;
    [[nodiscard]] QString nombreEmulador() const;
    [[nodiscard]] int numSistemas() const;
    [[nodiscard]] int numEmuladores() const;
    void elegirEmulador(int indice);
    // The previous (-1) or next (1) system or emulator, as a choice in the drop-down; nothing
    // past either end, nor while the drop-downs are disabled.
    void pasarSistema(int paso);
    void pasarEmulador(int paso);
    // By name, exactly as the drop-downs list them; a name they lack chooses nothing.
    void elegirSistemaPorNombre(const QString &nombre);
    void elegirEmuladorPorNombre(const QString &nombre);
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
    void cargados();  // after every Llena_Combos, whatever it filled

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
