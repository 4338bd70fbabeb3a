/*
 * Builds the about box at a fixed size and opens what its links name. The constructor creates the
 * texts and links before connecting them, since conectar uses the Flecha2 and link pointers those
 * steps set. Each link's release passes a file name to abrir, which joins it to the program folder
 * (an empty name opens the folder itself) and, when the desktop cannot open it, shows why through
 * noArranca.
 */
#include "ui/dialogs/acercade.h"

#include "core/base/folders.h"
#include "core/platform/desktop.h"
#include "ui/dialogs/caja.h"

#include <QFrame>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// An unfilled boxed frame, owned by parent, drawn around the texts or links placed inside its
// rectangle.
QFrame *marco(QWidget *parent, const QRect &rect)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(rect);
    return frame;
}

QLabel *texto(QWidget *parent, const QString &name, const QRect &rect, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Plain text, so a caption such as the folder path is shown as written and never read as
    // markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(rect);
    label->setFont(fuenteEtiqueta());
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    colorearTexto(label, Qt::white);
    return label;
}

}  // namespace

AcercaDe::AcercaDe(const QString &carpetaPrograma, const TextosIdioma &textos, const QString &titulo,
                   QWidget *parent)
    : DialogoMosaico(parent), carpetaPrograma_(carpetaPrograma), textos_(textos)
{
    setWindowTitle(titulo);
    setFixedSize(twips(2610), twips(4845));
    crearTextos();
    crearEnlaces();
    conectar();
}

void AcercaDe::crearTextos()
{
    imagen(this, u"Logo"_s, u"logo"_s, 7, 8);
    marco(this, {6, 98, 162, 74});
    texto(this, u"Nombre"_s, {10, 102, 154, 18}, tituloPrograma());
    // The designed line keeps its six blanks.
    texto(this, u"Linea"_s, {10, 120, 154, 48},
          u"Entorno grafico para el uso de      CUALQUIER emulador/es"_s);
    Flecha2 = botonImagen(this, u"Flecha2"_s, u"flecha"_s, 71, 262);
    etiquetaBoton(this, u"TXT_Volver"_s, {47, 296, 80, 14}, u"Volver"_s);
}

void AcercaDe::crearEnlaces()
{
    marco(this, {6, 180, 162, 74});
    Link_Guia = enlaceTexto(this, u"Link_Guia"_s, {12, 186, 150, 18}, u"Kaveli.txt"_s);
    Link_FAQ = enlaceTexto(this, u"Link_FAQ"_s, {12, 208, 150, 18}, u"Kaveli.faq"_s);
    Link_Carpeta = enlaceTexto(this, u"Link_Carpeta"_s, {12, 230, 150, 18}, carpetaPrograma_);
    // A long folder loses its middle, so that where it is and its own name both show; the
    // tooltip has it whole, and the link opens it whole.
    Link_Carpeta->setText(Link_Carpeta->fontMetrics().elidedText(carpetaPrograma_, Qt::ElideMiddle,
                                                                 Link_Carpeta->contentsRect().width()));
    Link_Carpeta->setToolTip(carpetaPrograma_);
}

void AcercaDe::conectar()
{
    connect(Link_Guia, &EnlaceTexto::soltado, this, [this] { abrir(u"Kaveli.txt"_s); });
    connect(Link_FAQ, &EnlaceTexto::soltado, this, [this] { abrir(u"Kaveli.faq"_s); });
    // An empty name tells abrir to open the program folder itself rather than a file inside it.
    connect(Link_Carpeta, &EnlaceTexto::soltado, this, [this] { abrir(QString()); });
    connect(Flecha2, &BotonImagen::soltado, this, &AcercaDe::accept);
}

void AcercaDe::abrir(const QString &nombre)
{
    // A file name is resolved under the program folder; on failure, the failure's number picks
    // which message noArranca shows.
    if (const Status abierto = openWithDesktop(
            nombre.isEmpty() ? carpetaPrograma_ : resolvePath(carpetaPrograma_ + u'/' + nombre));
        !abierto.ok())
        noArranca(textos_, this, abierto.failure());
}

}  // namespace kv
