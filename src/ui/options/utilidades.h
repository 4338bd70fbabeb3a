#pragma once

#include "ui/skin/controles.h"
#include "ui/skin/ventana.h"

#include <QPushButton>

#include <optional>

namespace kv {

struct Modulo;
struct ResultadoConversion;

// The utilities window: converts the PCX screenshots of the selected emulator's screenshot
// folder to GIF, one converter run at a time, showing how many are done. The caller gives the
// folder (none when no emulator is selected) and hears `convertidas` before the report, to
// show the current game's new picture.
class Utilidades final : public DialogoMosaico {
    Q_OBJECT
public:
    Utilidades(Modulo &modulo, std::optional<QString> carpetaCapturas, QWidget *parent);

    void done(int resultado) override;

Q_SIGNALS:
    void convertidas();

private:
    void crearControles();
    void conectar();
    void convertir();
    void bloquear(bool convirtiendo);
    void avisarNingunPCX();
    void informar(const ResultadoConversion &resultado);

    Modulo &modulo_;
    std::optional<QString> carpeta_;
    bool convirtiendo_ = false;

    QLabel *TXT_Convertir = nullptr;
    QPushButton *Boton1 = nullptr;
    QLabel *TXT_Progreso = nullptr;
    BotonImagen *Flecha2 = nullptr;
    QLabel *TXT_Volver = nullptr;
};

}  // namespace kv
