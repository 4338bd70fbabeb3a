#pragma once

#include "core/launch/visores.h"
#include "ui/skin/controles.h"

#include <QPlainTextEdit>
#include <QWidget>

namespace kv {

class TextosIdioma;

// The text viewer of the main window: the read-only box Editor over the list and the
// television, light grey on dark blue (or the desktop's colours), the file's name TXT_Archivo
// where the information line was, and its three picture buttons at the foot: FlechaE2 closes the viewer,
// Edit2 opens the file in the user's editor in a terminal, BlocDeNotas2 with the desktop's handler. It finds
// the emulator's help or configuration and shows it, or shows a text it is given. While it is open the main
// window hides what it covers.
class Visor final : public QWidget {
    Q_OBJECT
public:
    Visor(const TextosIdioma &textos, QWidget *portada);
    Visor(const Visor &) = delete;
    Visor &operator=(const Visor &) = delete;

    // The emulator's help or configuration beside its program `exe`; a box says when there is
    // none or it cannot be read, and the viewer stays as it was.
    void buscar(TipoVisor tipo, const QString &exe);
    // Shows a text read from `archivo`, after the notice when it was cut.
    void mostrar(const QString &archivo, const TextoVisor &texto);
    void cerrar();
    // Light grey on dark blue for the DOS editor, the system's window colours with black text
    // for the desktop editor.
    void colorear(bool editorEscritorio);

Q_SIGNALS:
    void abierto();
    void cerrado();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void crearControles();
    void conectar();

    const TextosIdioma &textos_;
    QPlainTextEdit *Editor = nullptr;
    EtiquetaElidida *TXT_Archivo = nullptr;
    BotonImagen *Edit2 = nullptr;
    BotonImagen *BlocDeNotas2 = nullptr;
    BotonImagen *FlechaE2 = nullptr;
    QString archivo_;  // the file shown, for the two editor buttons
};

}  // namespace kv
