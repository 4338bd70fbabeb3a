/*
 * Builds the plain widgets the options windows share: a light-green caption, a sunken separator
 * line and the small OK button.
 */
#include "ui/options/comunes.h"

#include "ui/skin/skin.h"

using namespace Qt::StringLiterals;

namespace kv {

QLabel *rotulo(QWidget *parent, const QString &name, const QRect &rect, Qt::Alignment alineacion)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text, so language strings are never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(rect);
    label->setFont(fuenteEtiqueta());
    label->setWordWrap(true);
    label->setAlignment(alineacion | Qt::AlignVCenter);
    colorearTexto(label, QColor(kVerdeClaro));
    return label;
}

QFrame *separador(QWidget *parent, int top)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Spans the parent's width minus 4 pixels on each side, so the parent must already have its
    // final width.
    line->setGeometry(4, top, parent->width() - 8, 2);
    return line;
}

QPushButton *botonOK(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *button = new QPushButton(u"OK"_s, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    QFont font = fuenteEtiqueta();
    // Smaller than the label font, so the text fits the small button.
    font.setPointSizeF(6.75);
    button->setFont(font);
    return button;
}

}  // namespace kv
