#pragma once

#include "ui/skin/controles.h"
#include "ui/skin/ventana.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

#include <optional>

namespace kv {

struct Modulo;

// The browse dialog: a places list, a folder list (the open folder's ancestors, then its
// sub-folders) and a list of the programs (or of all the files) in the open folder. After exec(), eleccion()
// gives the folder and the program chosen when the user accepted (in the folder layout, the sub-folder the
// highlight is on, else the open folder; the window shows which); leaving it any other way (the back arrow,
// Escape or the window's close button) chooses nothing. A dialog is used once.
class Examinar final : public DialogoMosaico {
    Q_OBJECT
public:
    struct Eleccion {
        QString carpeta;  // the folder taken
        QString archivo;  // the program chosen in it, or empty
    };

    // Loads the dialog in the program folder, titled and captioned in the user's language.
    Examinar(Modulo &modulo, QWidget *parent);

    // Opens `carpeta` when it is an existing folder (a relative one is taken from the program
    // folder), otherwise the program folder.
    void empezarEn(const QString &carpeta);
    // The folder layout: narrow, without the file list.
    void soloCarpetas();
    // The file list shows every file, not only programs.
    void todosLosArchivos();
    [[nodiscard]] const QString &carpeta() const { return carpeta_; }
    [[nodiscard]] const std::optional<Eleccion> &eleccion() const { return eleccion_; }

private:
    void crearControles();
    void conectar();
    void abrir(const QString &carpeta);
    void elegirLugar(int indice);
    void avisarLugarIlegible(const QString &lugar);
    void aceptar();
    [[nodiscard]] QString carpetaQueToma() const;

    QComboBox *Discos = nullptr;
    QListWidget *Directorios = nullptr;
    QListWidget *Archivos = nullptr;
    EtiquetaElidida *TXT_Eleccion = nullptr;
    BotonImagen *Aceptar2 = nullptr;
    BotonImagen *Flecha2 = nullptr;
    QLabel *TXT_Aceptar = nullptr;
    QLabel *TXT_Volver = nullptr;

    Modulo &modulo_;
    QStringList lugares_;
    QString carpeta_;
    int ancestros_ = 0;  // the first rows of Directorios: the open folder and those above it
    bool todos_ = false;
    bool soloCarpetas_ = false;
    std::optional<Eleccion> eleccion_;
};

// Archivo: a program; Lista: any file (a list of game names); Carpeta: a folder.
enum class ModoExaminar { Archivo, Lista, Carpeta };

// Shows the dialog modally. Returns the chosen path, or nothing when the user went back.
// Archivo starts in the folder part of `inicio` and returns the folder and the chosen file
// joined by one separator (the folder followed by the separator when no file was chosen);
// Lista does the same but returns nothing when no file was chosen; Carpeta starts in
// `inicio`, without the file list, and returns the folder. A starting folder that does not
// exist starts in the program folder.
[[nodiscard]] std::optional<QString> examinar(Modulo &modulo, QWidget *parent, ModoExaminar modo,
                                              const QString &inicio);

}  // namespace kv
