#include "ui/skin/skin.h"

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

QString tituloPrograma()
{
    // The version is the project's, handed over by the build.
    return QStringLiteral("Kavelinto v" KAVELINTO_VERSION);
}

}  // namespace kv
