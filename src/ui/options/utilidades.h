#pragma once

#include "core/roms/nombres.h"
#include "ui/skin/controles.h"
#include "ui/skin/ventana.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>

#include <optional>

namespace kv {

struct Modulo;
struct ResultadoConversion;

// The utilities window. It converts the PCX screenshots of the selected emulator's screenshot
// folder to GIF, one converter run at a time, showing how many are done; and it imports game
// names for the system and emulator the main window shows, from the installed MAME or from a
// list file, with a progress bar that counts the games read and a cancel button; and it imports
// the favourites and games played that another front-end keeps. The caller gives the screenshot
// folder and the import's request (none when no emulator is selected), and hears `convertidas`,
// `nombresImportados` and `fichasImportadas` before the reports, to show the current game's new
// picture, the new names or the new marks.
class Utilidades final : public DialogoMosaico {
    Q_OBJECT
public:
    Utilidades(Modulo &modulo, std::optional<QString> carpetaCapturas,
               std::optional<PeticionNombres> importacion, QWidget *parent);

    void done(int resultado) override;

Q_SIGNALS:
    void convertidas();
    void nombresImportados();
    void fichasImportadas();

private:
    void crearControles();
    void conectar();
    void convertir();
    void importarDeMame();
    void importarDeArchivo();
    void importarFichas();
    // Imports from `origen` (a list file or MAME) through `importacion`, and reports.
    void importar(const QString &origen,
                  const std::function<ResultadoNombres(const PeticionNombres &,
                                                       const FuncionProgresoNombres &)> &importacion);
    bool avanzar(const ProgresoNombres &progreso);
    void bloquear(bool ocupado);
    void avisarNingunPCX();
    void informar(const ResultadoConversion &resultado);
    void informarImportacion(const QString &origen, const ResultadoNombres &resultado);
    // After names from MAME or a DAT: hiding the sets the list gives as BIOS or devices.
    void ofrecerOcultar(const QStringList &noSonJuegos);

    Modulo &modulo_;
    std::optional<QString> carpeta_;
    std::optional<PeticionNombres> importacion_;
    bool ocupado_ = false;
    bool cancelar_ = false;

    QLabel *TXT_Convertir = nullptr;
    QPushButton *Boton1 = nullptr;
    QLabel *TXT_Progreso = nullptr;
    QLabel *TXT_Importar = nullptr;
    QPushButton *BotonMAME = nullptr;
    QPushButton *BotonArchivo = nullptr;
    QPushButton *BotonFichas = nullptr;
    QCheckBox *CheckReemplazar = nullptr;
    QLabel *TXT_Reemplazar = nullptr;
    QProgressBar *Progreso = nullptr;
    QPushButton *BotonCancelar = nullptr;
    BotonImagen *Flecha2 = nullptr;
    QLabel *TXT_Volver = nullptr;
};

}  // namespace kv
