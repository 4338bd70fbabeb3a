#include "ui/portada/tecladomando.h"

#include "ui/skin/skin.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

constexpr int kColumnas = 10;
constexpr int kFilas = 4;
constexpr int kLado = 16;  // a key's side
constexpr int kHueco = 2;  // between two keys
constexpr int kMargen = 3;
// The last row's three keys that are not characters.
constexpr int kEspacio = 36, kBorrar = 37, kHecho = 38;
constexpr int kTeclas = 39;

// Letters, digits, then the space, delete and done.
const QString kCaracteres = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 "_s;

int indice(int columna, int fila)
{
    return fila * kColumnas + columna;
}

QRect rectangulo(int i)
{
    return {kMargen + (i % kColumnas) * (kLado + kHueco), kMargen + (i / kColumnas) * (kLado + kHueco), kLado,
            kLado};
}

}  // namespace

TecladoMando::TecladoMando(QWidget *portada) : QWidget(portada)
{
    setObjectName(u"TecladoMando"_s);
    const int ancho = 2 * kMargen + kColumnas * kLado + (kColumnas - 1) * kHueco;
    const int alto = 2 * kMargen + kFilas * kLado + (kFilas - 1) * kHueco;
    // Over the middle of the television's screen.
    setGeometry(198 + (192 - ancho) / 2, 66 + (144 - alto) / 2, ancho, alto);
    setFont(fuenteEtiqueta());
    hide();
}

void TecladoMando::mover(int columnas, int filas)
{
    // The last row is a key short: moving onto its empty place goes on past it.
    do {
        columna_ = (columna_ + columnas + kColumnas) % kColumnas;
        fila_ = (fila_ + filas + kFilas) % kFilas;
    } while (indice(columna_, fila_) >= kTeclas);
    update();
}

void TecladoMando::pulsar()
{
    const int i = indice(columna_, fila_);
    if (i == kBorrar)
        Q_EMIT borrar();
    else if (i == kHecho)
        Q_EMIT hecho();
    else
        Q_EMIT letra(kCaracteres.at(i));
}

QString TecladoMando::tecla() const
{
    const int i = indice(columna_, fila_);
    return i < kCaracteres.size() ? QString(kCaracteres.at(i)) : QString();
}

void TecladoMando::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x5c, 0x57, 0xa4));
    p.setBrush(QColor(0x15, 0x12, 0x2e));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    const int actual = indice(columna_, fila_);
    for (int i = 0; i < kTeclas; ++i) {
        const QRect r = rectangulo(i);
        const bool enEsta = i == actual;
        QLinearGradient cara(r.topLeft(), r.bottomLeft());
        cara.setColorAt(0, QColor(0x61, 0x5b, 0xb0));
        cara.setColorAt(1, QColor(0x20, 0x1c, 0x48));
        p.setPen(enEsta ? QColor(0xff, 0x7a, 0x1a) : QColor(0x8d, 0x87, 0xe0));
        p.setBrush(enEsta ? QBrush(QColor(kAmbar)) : QBrush(cara));
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        const QColor tinta = enEsta ? QColor(0x14, 0x10, 0x2a) : QColor(0xec, 0xed, 0xff);
        // The three keys that are no character are drawn, not written: no font lacks them.
        QPainterPath signo;
        const QPointF c = QRectF(r).center();
        if (i == kEspacio) {
            signo.moveTo(c.x() - 5, c.y() + 1);
            signo.lineTo(c.x() - 5, c.y() + 4);
            signo.lineTo(c.x() + 5, c.y() + 4);
            signo.lineTo(c.x() + 5, c.y() + 1);
        } else if (i == kBorrar) {
            signo.moveTo(c.x() + 5, c.y());
            signo.lineTo(c.x() - 4, c.y());
            signo.moveTo(c.x() - 1, c.y() - 3);
            signo.lineTo(c.x() - 4, c.y());
            signo.lineTo(c.x() - 1, c.y() + 3);
        } else if (i == kHecho) {
            signo.moveTo(c.x() - 4, c.y());
            signo.lineTo(c.x() - 1, c.y() + 3);
            signo.lineTo(c.x() + 4, c.y() - 3);
        }
        if (!signo.isEmpty()) {
            p.setPen(QPen(tinta, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(signo);
        } else {
            p.setPen(tinta);
            p.drawText(r, Qt::AlignCenter, kCaracteres.mid(i, 1));
        }
    }
}

}  // namespace kv
