#pragma once

#include "ui/skin/controles.h"

#include <QPlainTextEdit>

namespace kv {

// The text viewer of the main window, Editor: a read-only box over the lists and the
// television, light grey on dark blue, with its three picture buttons on the title strip
// (Edit2, BlocDeNotas2 and FlechaE2, over the exit arrow). The buttons lie outside the box,
// so they are the main window's children; the viewer builds them right after itself, to
// stand above everything built before it.
class Visor final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Visor(QWidget *portada);

    BotonImagen *Edit2 = nullptr;
    BotonImagen *BlocDeNotas2 = nullptr;
    BotonImagen *FlechaE2 = nullptr;
};

// The viewer's colours for the editor kind: light grey on dark blue for the DOS editor, the
// system's window colours with black text for the desktop editor.
void colorearVisor(QPlainTextEdit *editor, bool editorEscritorio);

}  // namespace kv
