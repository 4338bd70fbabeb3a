/*
 * Stretches a picture over the whole frameless tool window: the label starts with the black
 * 192×144 picture, and resizeEvent keeps it the window's size, so whatever ponerImagen gives fills
 * the window.
 */
#include "ui/dialogs/aumento.h"

using namespace Qt::StringLiterals;

namespace kv {

Aumento::Aumento(QWidget *parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), Negro_(192, 144)
{
    setObjectName(u"Aumento"_s);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    Negro_.fill(Qt::black);
    Imagen = new QLabel(this);
    Imagen->setObjectName(u"Imagen"_s);
    Imagen->setScaledContents(true);
    Imagen->setFrameShape(QFrame::Box);
    Imagen->setPixmap(Negro_);
}

void Aumento::ponerImagen(const QPixmap &imagen)
{
    Imagen->setPixmap(imagen);
}

void Aumento::resizeEvent(QResizeEvent *)
{
    Imagen->resize(size());
}

}  // namespace kv
