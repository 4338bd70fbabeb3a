#include "ui/skin/skin.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

// The skin lives in a static library, whose resources must be registered by hand.
static void registrarRecursos()
{
    Q_INIT_RESOURCE(skin);
}

namespace kv {

void cargarSkin()
{
    registrarRecursos();
}

namespace {

QString recurso(const QString &name)
{
    return u":/skin/"_s + name + u".svg"_s;
}

}  // namespace

QPixmap pixmapSkin(const QString &name, QSize size, qreal devicePixelRatio)
{
    const QString key = name + u'@' + QString::number(size.width()) + u'x' + QString::number(size.height()) +
                        u'@' + QString::number(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(size * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(recurso(name));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QSize tamanoSkin(const QString &name)
{
    return QSvgRenderer(recurso(name)).defaultSize();
}

QFont fuenteEtiqueta()
{
    QFont font;
    font.setFamilies({u"Arial"_s, u"Liberation Sans"_s, u"DejaVu Sans"_s});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    return font;
}

void colorearTexto(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel *etiquetaBoton(QWidget *parent, const QString &objectName, const QRect &rect, const QString &text)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setObjectName(objectName);
    label->setGeometry(rect);
    label->setFont(fuenteEtiqueta());
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    colorearTexto(label, QColor(kVerdeClaro));
    return label;
}

BotonImagen::BotonImagen(const QString &normal, const QString &pulsado, QWidget *parent)
    : QWidget(parent), normal_(normal), pulsadoImagen_(pulsado)
{
    setAttribute(Qt::WA_TranslucentBackground);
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
}

void BotonImagen::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (pulsado_)
        return;
    pulsado_ = true;
    repaint();
    Q_EMIT presionado();
}

void BotonImagen::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!pulsado_ || event->buttons() != Qt::NoButton)
        return;
    pulsado_ = false;
    repaint();
    Q_EMIT soltado();
}

EnlaceImagen::EnlaceImagen(const QString &picture, const QString &caption, QWidget *parent)
    : QLabel(parent), picture_(picture), caption_(new QLabel(caption, this))
{
    resize(tamanoSkin(picture));
    // The globe takes the first 18 pixels; the caption is centred in the rest.
    caption_->setGeometry(18, 0, width() - 18, height());
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFont(fuenteEtiqueta());
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);
    colorearTexto(caption_, QColor(255, 0, 0));
}

void EnlaceImagen::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    colorearTexto(caption_, QColor(255, 255, 0));
}

void EnlaceImagen::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    colorearTexto(caption_, QColor(255, 0, 0));
    Q_EMIT soltado();
}

void EnlaceImagen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmapSkin(picture_, size(), devicePixelRatioF()));
}

DialogoMosaico::DialogoMosaico(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
}

void DialogoMosaico::paintEvent(QPaintEvent *)
{
    const QSize tile = tamanoSkin(u"fondo"_s);
    const QPixmap pixmap = pixmapSkin(u"fondo"_s, tile, devicePixelRatioF());
    QPainter painter(this);
    for (int y = 0; y <= height(); y += tile.height()) {
        for (int x = 0; x <= width(); x += tile.width())
            painter.drawPixmap(x, y, pixmap);
    }
}

}  // namespace kv
