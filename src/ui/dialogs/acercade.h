#pragma once

#include "ui/skin/controles.h"
#include "ui/skin/ventana.h"

namespace kv {

class TextosIdioma;

// The about box: the logo, the program's name and version, the designed line and three
// links to what the program folder holds (the guide, the questions and answers, the folder
// itself), each opened with the desktop's handler on release, a box telling when it could not
// be. The caller gives the title (the main window's TXT_AcercaDe caption) and shows the box
// modally.
class AcercaDe final : public DialogoMosaico {
    Q_OBJECT
public:
    AcercaDe(const QString &carpetaPrograma, const TextosIdioma &textos, const QString &titulo,
             QWidget *parent);

private:
    void crearTextos();
    void crearEnlaces();
    void conectar();
    void abrir(const QString &nombre);

    QString carpetaPrograma_;
    const TextosIdioma &textos_;

    EnlaceTexto *Link_Guia = nullptr;
    EnlaceTexto *Link_FAQ = nullptr;
    EnlaceTexto *Link_Carpeta = nullptr;
    BotonImagen *Flecha2 = nullptr;
};

}  // namespace kv
