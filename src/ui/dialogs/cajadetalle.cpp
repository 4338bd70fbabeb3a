#include "ui/dialogs/cajadetalle.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QTextLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The box's width, its margin and the room between its parts, in twips.
constexpr int kAncho = 6000;
constexpr int kMargen = 120;
constexpr int kSeparacion = 90;
// The well grows with the details up to this many lines, and scrolls beyond them.
constexpr int kLineasDetalle = 12;

// The well is as dark as the lists of the skin, with their amber focus frame and selection.
const QString kEstiloDetalle =
    u"QPlainTextEdit { background: #0b0a1a; color: #ecedff; border: 1px solid #0b0a1a;"
    " selection-background-color: #ffb03a; selection-color: #14102a; }"
    "QPlainTextEdit:focus { border-color: #ffb03a; }"_s;
constexpr int kBordeDetalle = 1;
constexpr int kBarraDetalle = 10;  // the skin's scroll bar

// The lines `texto` takes in `ancho` pixels, wrapped as the well wraps it.
int lineasEnAncho(const QString &texto, const QFont &font, int ancho)
{
    QTextOption ajuste;
    ajuste.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int lineas = 0;
    for (const QString &parrafo : texto.split(u'\n')) {
        QTextLayout layout(parrafo, font);
        layout.setTextOption(ajuste);
        layout.beginLayout();
        for (QTextLine linea = layout.createLine(); linea.isValid(); linea = layout.createLine()) {
            linea.setLineWidth(ancho);
            ++lineas;
        }
        layout.endLayout();
    }
    return lineas;
}

}  // namespace

CajaDetalle::CajaDetalle(const Mensaje &mensaje, QWidget *parent) : DialogoMosaico(parent, Cierre::SinBoton)
{
    protegerCierre();
    setWindowTitle(mensaje.titulo);
    setStyleSheet(estiloListas() + kEstiloDetalle);
    crearControles();
    disponer(mensaje);
}

void CajaDetalle::crearControles()
{
    Texto = new QLabel(this);
    Texto->setObjectName(u"Texto"_s);
    Texto->setTextFormat(Qt::PlainText);
    Texto->setFont(fuenteAviso());
    Texto->setWordWrap(true);
    Texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    colorearTexto(Texto, QColor(kRosaAviso));

    Detalle = new QPlainTextEdit(this);
    Detalle->setObjectName(u"Detalle"_s);
    Detalle->setReadOnly(true);
    // Selectable from the keyboard too, so that a program's words can be copied without a mouse.
    Detalle->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Detalle->setTabChangesFocus(true);
    Detalle->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    Aceptar2 = botonImagen(this, u"Aceptar2"_s, u"aceptar"_s, 0, 0);
    TXT_Aceptar = etiquetaBoton(this, u"TXT_Aceptar"_s, {}, QString());
    Aceptar2->setFocusPolicy(Qt::TabFocus);
    ordenTabulador({Aceptar2, Detalle});
    connect(Aceptar2, &BotonImagen::soltado, this, [this] { terminar(Accepted); });
}

void CajaDetalle::disponer(const Mensaje &mensaje)
{
    const int x = twips(kMargen);
    const int ancho = twips(kAncho) - 2 * x;
    const QFontMetrics letra(Texto->font());
    const int alturaTexto =
        letra.boundingRect(QRect(0, 0, ancho, QWIDGETSIZE_MAX), Qt::TextWordWrap, mensaje.texto).height();
    Texto->setText(mensaje.texto);
    Texto->setGeometry(x, x, ancho, std::max(alturaTexto, letra.height()));
    int y = Texto->geometry().bottom() + 1 + twips(kSeparacion);

    Detalle->setVisible(!mensaje.detalle.isEmpty());
    if (!mensaje.detalle.isEmpty()) {
        Detalle->setPlainText(mensaje.detalle);
        const int margen = static_cast<int>(Detalle->document()->documentMargin());
        const int lineas = lineasEnAncho(mensaje.detalle, Detalle->font(),
                                         ancho - 2 * (kBordeDetalle + margen) - kBarraDetalle);
        // The well shows a line whole only with a pixel to spare under it.
        const int alto = std::clamp(lineas, 1, kLineasDetalle) * QFontMetrics(Detalle->font()).lineSpacing() +
                         2 * (kBordeDetalle + margen) + 1;
        Detalle->setGeometry(x, y, ancho, alto);
        // A program says why it failed in its last words: those show, the rest is above them.
        Detalle->moveCursor(QTextCursor::End);
        y = Detalle->geometry().bottom() + 1 + twips(kSeparacion);
    }

    // The accept picture and its caption as in Caja's notice with an accept picture.
    Aceptar2->setGeometry(twips(120), y, twips(495), twips(480));
    TXT_Aceptar->setGeometry(twips(80), y + twips(470), twips(585), twips(210));
    TXT_Aceptar->setText(mensaje.aceptar);
    setFixedSize(twips(kAncho), TXT_Aceptar->geometry().bottom() + 1 + x);
    Aceptar2->setFocus();
}

}  // namespace kv
