#include "ui/portada/visor.h"

#include "core/platform/desktop.h"
#include "core/settings/textos.h"
#include "ui/dialogs/caja.h"
#include "ui/skin/skin.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace kv {

Visor::Visor(const TextosIdioma &textos, QWidget *portada) : QWidget(portada), textos_(textos)
{
    setObjectName(u"Visor"_s);
    // Over the whole window, but for what is not its own the clicks pass through.
    setGeometry(portada->rect());
    crearControles();
    conectar();
    setMask(QRegion(Editor->geometry()) + QRegion(TXT_Archivo->geometry()) + QRegion(Edit2->geometry()) +
            QRegion(BlocDeNotas2->geometry()) + QRegion(FlechaE2->geometry()));
    hide();
}

void Visor::crearControles()
{
    Editor = new QPlainTextEdit(this);
    Editor->setObjectName(u"Editor"_s);
    Editor->setGeometry(8, 72, 393, 269);
    Editor->setReadOnly(true);
    // The lines as the file has them: a README wrapped at 80 columns is not wrapped again, and
    // a wider line is reached with the horizontal scroll bar.
    Editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    Editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    colorear(false);
    // Which file is shown (help and configuration look alike), in the information line's place.
    TXT_Archivo = new EtiquetaElidida(this);
    TXT_Archivo->setObjectName(u"TXT_Archivo"_s);
    TXT_Archivo->setGeometry(190, 43, 209, 16);
    QFont bold = fuenteEtiqueta();
    bold.setBold(true);
    TXT_Archivo->setFont(bold);
    TXT_Archivo->setAlignment(Qt::AlignCenter);
    colorearTexto(TXT_Archivo, Qt::black);
    FlechaE2 = botonImagen(this, u"FlechaE2"_s, u"flechae"_s, 8, 342);
    Edit2 = botonImagen(this, u"Edit2"_s, u"edit"_s, 328, 342);
    BlocDeNotas2 = botonImagen(this, u"BlocDeNotas2"_s, u"bloc"_s, 368, 342);
}

void Visor::conectar()
{
    connect(FlechaE2, &BotonImagen::soltado, this, &Visor::cerrar);
    connect(Edit2, &BotonImagen::soltado, this, [this] {
        if (const Status s = editInTerminal(archivo_); !s.ok())
            noArranca(textos_, this, s.failure());
    });
    connect(BlocDeNotas2, &BotonImagen::soltado, this, [this] {
        if (const Status s = openWithDesktop(archivo_); !s.ok())
            noArranca(textos_, this, s.failure());
    });
}

void Visor::buscar(TipoVisor tipo, const QString &exe)
{
    const bool ayuda = tipo == TipoVisor::Ayuda;
    const std::optional<QString> archivo = buscarArchivoVisor(tipo, exe, lugaresDelVisor());
    if (!archivo) {
        (void)preguntar(this, textos_, Caja::Disposicion::AvisoVolver,
                        ayuda ? Texto::Msg_AyudaNoEnc0 : Texto::Msg_CFGNoEnc0,
                        textos_[ayuda ? Texto::Msg_AyudaNoEnc1 : Texto::Msg_CFGNoEnc1]);
        return;
    }
    // Read before the viewer opens: a file that cannot be read leaves the main panel as it was.
    const Result<TextoVisor> leido = leerTextoVisor(*archivo);
    if (!leido.ok()) {
        mostrarMensaje(textos_, this, textos_[Texto::Msg_NoLegible0], textos_[Texto::Msg_NoLegible1],
                       *archivo);
        return;
    }
    mostrar(*archivo, leido.value());
}

void Visor::mostrar(const QString &archivo, const TextoVisor &texto)
{
    if (isHidden()) {
        show();
        raise();
        Q_EMIT abierto();
        // The arrows scroll the text, and Tab goes on to the viewer's buttons.
        Editor->setFocus();
    }
    archivo_ = archivo;
    TXT_Archivo->setText(QFileInfo(archivo).fileName());
    Editor->clear();
    if (texto.recortado) {
        (void)preguntar(this, textos_, Caja::Disposicion::AvisoAceptar, Texto::Msg_ArchGrande0,
                        textos_[Texto::Msg_ArchGrande1]);
        QCoreApplication::processEvents();
    }
    Editor->setPlainText(texto.texto);
}

void Visor::keyPressEvent(QKeyEvent *event)
{
    // Escape (and the pad's B) leaves as the back arrow does.
    if (event->key() == Qt::Key_Escape)
        cerrar();
    else
        QWidget::keyPressEvent(event);
}

void Visor::cerrar()
{
    hide();
    Q_EMIT cerrado();
}

void Visor::colorear(bool editorEscritorio)
{
    QPalette palette = Editor->palette();
    palette.setColor(QPalette::Base,
                     editorEscritorio ? QApplication::palette().color(QPalette::Base) : QColor(0, 0, 0xC0));
    palette.setColor(QPalette::Text, editorEscritorio ? QColor(Qt::black) : QColor(0xC0, 0xC0, 0xC0));
    Editor->setPalette(palette);
    // The text is painted on the viewport, which keeps the colours it first took from the box.
    Editor->viewport()->setPalette(palette);
}

}  // namespace kv
