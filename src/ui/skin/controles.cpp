/*
 * Builds the skinned controls that every window places by name and position, and gives the picture
 * buttons and links their mouse and keyboard behaviour. Each builder creates the widget with `new`
 * on its parent, which then owns it. In BotonImagen, the pulsado_ flag guards presionar and
 * soltar, so a press and its release emit presionado and soltado once each, whether a mouse, a key
 * or a mix of both delivers them. EnlaceImagen and EnlaceTexto keep no such flag: they recolour
 * their caption on press and emit soltado on release. A focused picture shows it with an amber
 * dotted frame, painted last over the picture.
 */
#include "ui/skin/controles.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Space and both Enter keys count as a press. It is checked on release as well as on press, so
// only a release of one of these keys ends a press started by one.
bool pulsaBoton(const QKeyEvent *event)
{
    const int key = event->key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The dotted amber frame of a picture that has the keyboard.
void marcarFoco(QPainter &painter, const QWidget *widget)
{
    if (!widget->hasFocus())
        return;
    painter.setPen(QPen(QColor(kAmbar), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // The -1 keeps the one-pixel frame inside the widget: a 32x32 rect spans pixels 0 to 31, and
    // drawRect on it with a 1-pixel pen would reach pixel 32.
    painter.drawRect(widget->rect().adjusted(0, 0, -1, -1));
}

}  // namespace

bool esIntro(const QEvent *event)
{
    // Only key presses count: a release of Enter, or any other event type, gives false.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QLabel *imagen(QWidget *parent, const QString &name, const QString &picture, int x, int y)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    const QSize size = tamanoSkin(picture);
    label->setGeometry(x, y, size.width(), size.height());
    // The pixmap is made for the parent's device pixel ratio, so the picture stays sharp on a
    // scaled screen while the label keeps its logical size.
    label->setPixmap(pixmapSkin(picture, size, parent->devicePixelRatioF()));
    return label;
}

QWidget *zona(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(name);
    widget->setGeometry(rect);
    return widget;
}

QLabel *etiquetaBoton(QWidget *parent, const QString &name, const QRect &rect, const QString &text)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setObjectName(name);
    label->setGeometry(rect);
    label->setFont(fuenteEtiqueta());
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    // Clicks fall through the caption to the picture button beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    colorearTexto(label, QColor(kVerdeClaro));
    return label;
}

EtiquetaElidida::EtiquetaElidida(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QString EtiquetaElidida::textoVisible() const
{
    // ElideMiddle drops characters from the middle until the text fits the contents width. A text
    // that already fits comes back unchanged, which is what event() compares against.
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void EtiquetaElidida::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // QLabel's own painting is bypassed, so the elided text is drawn instead of text(), in the
    // label's foreground colour and alignment.
    painter.drawText(contentsRect(), static_cast<int>(alignment()), textoVisible());
}

bool EtiquetaElidida::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // A tooltip appears only when something was cut. Returning true in both cases stops QLabel
        // from handling the tooltip itself.
        if (textoVisible() != text())
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

BotonImagen::BotonImagen(const QString &normal, const QString &pulsado, QWidget *parent)
    : QWidget(parent), normal_(normal), pulsadoImagen_(pulsado)
{
    // Transparent parts of the picture let the window's background show through.
    setAttribute(Qt::WA_TranslucentBackground);
    // Every window can be used without a mouse.
    setFocusPolicy(Qt::TabFocus);
    // The box takes the normal picture's size. The pressed picture is centred in paintEvent, so it
    // may be a different size.
    resize(tamanoSkin(normal));
}

QSize BotonImagen::sizeHint() const
{
    return tamanoSkin(normal_);
}

void BotonImagen::paintEvent(QPaintEvent *)
{
    const QString &name = pulsado_ ? pulsadoImagen_ : normal_;
    const QSize picture = tamanoSkin(name);
    QPainter painter(this);
    // A box larger than the picture shows it at its own size, centred.
    const QPoint at((width() - picture.width()) / 2, (height() - picture.height()) / 2);
    painter.drawPixmap(at, pixmapSkin(name, picture, devicePixelRatioF()));
    marcarFoco(painter, this);
}

void BotonImagen::presionar()
{
    // A second press while already pressed emits nothing, for example a mouse press while Space
    // holds the button, or a second mouse button.
    if (pulsado_)
        return;
    pulsado_ = true;
    // repaint draws at once, so the pressed picture is on screen before the slots of presionado
    // run.
    repaint();
    Q_EMIT presionado();
}

void BotonImagen::soltar()
{
    if (!pulsado_)
        return;
    pulsado_ = false;
    repaint();
    // soltado comes last, after the normal picture is back.
    Q_EMIT soltado();
}

void BotonImagen::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    presionar();
}

void BotonImagen::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // The release counts only once every mouse button is up: with two held, the first release
    // leaves the button pressed.
    if (event->buttons() == Qt::NoButton)
        soltar();
}

void BotonImagen::keyPressEvent(QKeyEvent *event)
{
    // Other keys go on to QWidget, so Tab and Shift+Tab still move the focus.
    if (!pulsaBoton(event))
        return QWidget::keyPressEvent(event);
    event->accept();
    // Pressing may hand the focus elsewhere (the main window's buttons give it to the game
    // list); the key's release must still come here to finish the press.
    grabKeyboard();
    presionar();
}

void BotonImagen::keyReleaseEvent(QKeyEvent *event)
{
    if (!pulsaBoton(event))
        return QWidget::keyReleaseEvent(event);
    event->accept();
    // Holding Space sends auto-repeated events. Repeated presses are stopped by presionar's guard,
    // and repeated releases end here, so only the real release runs the action.
    if (event->isAutoRepeat())
        return;
    // The keyboard is let go before soltado's slots run, so a window they open gets the keys.
    releaseKeyboard();
    soltar();
}

BotonImagen *botonImagen(QWidget *parent, const QString &name, const QString &picture, int x, int y)
{
    // A picture named "edit", for example, gives the pictures "edit_n" and "edit_p".
    auto *boton = new BotonImagen(picture + u"_n"_s, picture + u"_p"_s, parent);
    boton->setObjectName(name);
    boton->move(x, y);
    return boton;
}

EnlaceImagen::EnlaceImagen(const QString &picture, const QString &caption, QWidget *parent)
    : QLabel(parent), picture_(picture), caption_(new QLabel(caption, this))
{
    setFocusPolicy(Qt::TabFocus);
    resize(tamanoSkin(picture));
    // The globe takes the first 18 pixels; the caption is centred in the rest.
    caption_->setGeometry(18, 0, width() - 18, height());
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFont(fuenteEtiqueta());
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    colorearTexto(caption_, QColor(kEnlace));
}

void EnlaceImagen::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    colorearTexto(caption_, QColor(kEnlacePulsado));
}

void EnlaceImagen::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    colorearTexto(caption_, QColor(kEnlace));
    Q_EMIT soltado();
}

void EnlaceImagen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmapSkin(picture_, size(), devicePixelRatioF()));
    marcarFoco(painter, this);
}

void EnlaceImagen::keyPressEvent(QKeyEvent *event)
{
    if (!pulsaBoton(event))
        return QLabel::keyPressEvent(event);
    event->accept();
    colorearTexto(caption_, QColor(kEnlacePulsado));
}

void EnlaceImagen::keyReleaseEvent(QKeyEvent *event)
{
    if (!pulsaBoton(event))
        return QLabel::keyReleaseEvent(event);
    event->accept();
    // As in BotonImagen, only the real release, not an auto-repeated one, follows the link.
    if (event->isAutoRepeat())
        return;
    colorearTexto(caption_, QColor(kEnlace));
    Q_EMIT soltado();
}

EnlaceImagen *enlaceImagen(QWidget *parent, const QString &name, const QString &picture,
                           const QString &caption, int x, int y)
{
    auto *enlace = new EnlaceImagen(picture, caption, parent);
    enlace->setObjectName(name);
    enlace->move(x, y);
    return enlace;
}

EnlaceTexto::EnlaceTexto(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setTextFormat(Qt::PlainText);
    QFont font = fuenteEtiqueta();
    font.setUnderline(true);
    setFont(font);
    setCursor(Qt::PointingHandCursor);
    colorearTexto(this, QColor(kEnlace));
}

void EnlaceTexto::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    colorearTexto(this, QColor(kEnlacePulsado));
}

void EnlaceTexto::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    colorearTexto(this, QColor(kEnlace));
    // The pending repaint happens here, before soltado's slots run and possibly keep the event
    // loop busy.
    QCoreApplication::processEvents();
    Q_EMIT soltado();
}

EnlaceTexto *enlaceTexto(QWidget *parent, const QString &name, const QRect &rect, const QString &caption)
{
    auto *enlace = new EnlaceTexto(caption, parent);
    enlace->setObjectName(name);
    enlace->setGeometry(rect);
    return enlace;
}

QLabel *rotulo(QWidget *parent, const QString &name, const QRect &rect, Qt::Alignment alineacion)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(rect);
    label->setFont(fuenteEtiqueta());
    label->setWordWrap(true);
    // The vertical centring is always added to the alignment the caller gives.
    label->setAlignment(alineacion | Qt::AlignVCenter);
    colorearTexto(label, QColor(kVerdeClaro));
    return label;
}

QFrame *separador(QWidget *parent, int top)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // On a parent 400 pixels wide, the line runs from x 4 across 392 pixels, 2 pixels high.
    line->setGeometry(4, top, parent->width() - 8, 2);
    return line;
}

QPushButton *botonTexto(QWidget *parent, const QString &name, const QRect &rect, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    QFont font = fuenteEtiqueta();
    font.setPointSizeF(6.75);
    button->setFont(font);
    return button;
}

QPushButton *botonOK(QWidget *parent, const QString &name, const QRect &rect)
{
    return botonTexto(parent, name, rect, u"OK"_s);
}

}  // namespace kv
