#pragma once

#include "core/catalogue/configurar.h"
#include "ui/skin/controles.h"
#include "ui/skin/ventana.h"

#include <QCheckBox>
#include <QLineEdit>

#include <array>
#include <optional>

namespace kv {

struct Modulo;

// What a save of the second step wrote, for the main window to catch up with it.
struct ResultadoPaso2 {
    Grabacion grabacion;
    AperturaPaso2 apertura;
};

// The wizard's second step: the program, folders, parameters and kind of one emulator of one
// system. Saving writes it into the catalogue and ends the dialog accepted; going back ends it
// rejected with nothing written.
class Configuracion2 final : public DialogoMosaico {
    Q_OBJECT
public:
    // `extensiones` are the system's lines in the master database, written when the system is
    // new; `volver` is the first step's back caption.
    Configuracion2(Modulo &modulo, const QString &sistema, const QString &emulador, QStringList extensiones,
                   int clase, const QString &volver, QWidget *parent);

    [[nodiscard]] const std::optional<ResultadoPaso2> &resultado() const { return resultado_; }

private:
    void crearControles();
    void crearCasillas();
    void abrir();
    void Textos(const QString &volver);
    void disponer();
    void aplicarReglas();
    // Fills the boxes and ticks the kind of an emulator.
    void rellenar(const Emulador &e);
    void marcar(const Casillas &c);
    [[nodiscard]] Casillas casillas() const;
    [[nodiscard]] Emulador valores() const;
    // Brings the preset's ROM folder option in the parameters up to the ROM folder typed.
    void seguirCarpetaRoms();
    void examinarPrograma();
    void examinarCarpeta(QLineEdit *casilla);
    void grabar();
    void aviso(Texto titulo, Texto texto);

    Modulo &modulo_;
    QString sistema_, emulador_;
    QStringList extensiones_;
    int clase_;
    AperturaPaso2 apertura_;
    bool hallado_ = false;      // the emulator's program was found installed
    bool preajustado_ = false;  // and the form was filled from its preset
    QString paqueteFaltante_;   // the package of a preset's program that is not installed
    QString opcionRoms_;        // the preset's option that takes the ROM folder
    std::optional<ResultadoPaso2> resultado_;
    // Each box of the form and the field of the emulator it holds.
    static const std::array<std::pair<QLineEdit * Configuracion2::*, QString Emulador::*>, 5> kCampos;

    QLabel *TXT_CFGDe = nullptr;
    QLabel *Texto2 = nullptr;
    QLabel *TXT_CFGGeneral = nullptr;
    QLabel *TXT_EXE = nullptr;
    QLineEdit *Casilla1 = nullptr;
    QPushButton *Boton1 = nullptr;
    QLabel *TXT_ROM = nullptr;
    QLineEdit *Casilla2 = nullptr;
    QPushButton *Boton2 = nullptr;
    QLabel *TXT_IMG = nullptr;
    QLineEdit *Casilla3 = nullptr;
    QPushButton *Boton3 = nullptr;
    QLabel *TXT_PAR = nullptr;
    QLineEdit *Casilla4 = nullptr;
    QLineEdit *Casilla5 = nullptr;
    QCheckBox *Check4 = nullptr;
    QLabel *TXT_Especial = nullptr;
    QFrame *MarcoEspecial = nullptr;
    QCheckBox *Check1 = nullptr;
    QLabel *TXT_1DIR = nullptr;
    QCheckBox *Check2 = nullptr;
    QLabel *TXT_Comp = nullptr;
    QCheckBox *Check3 = nullptr;
    QLabel *TXT_AutoComp = nullptr;
    QFrame *MarcoAviso = nullptr;
    QLabel *TXT_Aviso = nullptr;
    BotonImagen *Disco1 = nullptr;
    QLabel *TXT_Grabar = nullptr;
    BotonImagen *Flecha1 = nullptr;
    QLabel *TXT_Volver = nullptr;
};

}  // namespace kv
