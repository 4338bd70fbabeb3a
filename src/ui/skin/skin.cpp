#include "ui/skin/skin.h"

#include "core/platform/x11windows.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QSvgRenderer>

#include <algorithm>
#include <memory>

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

QString rutaSkin(const QString &name)
{
    return u":/skin/"_s + name + u".svg"_s;
}

// Each picture's document, read once for the run: every rendering of it comes from there, where
// each asked for the file to be unpacked and parsed again.
QSvgRenderer &documento(const QString &name)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> documentos;
    std::shared_ptr<QSvgRenderer> &d = documentos[name];
    if (!d)
        d = std::make_shared<QSvgRenderer>(rutaSkin(name));
    return *d;
}

// The program's icon, drawn at a size only when the platform asks for it: X11 takes every size
// when the window is made, other platforms take the desktop entry's icon and draw none of them.
// The sizes stop at 64: larger ones (switchers, launchers) come from the desktop entry's icon,
// and 128 and 256 were nine tenths of the pixels drawn and sent to X as the window is made.
class IconoSkin final : public QIconEngine {
public:
    explicit IconoSkin(QString name) : name_(std::move(name)) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return pixmapSkin(name_, size, 1.0);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : {16, 22, 24, 32, 48, 64})
            sizes.append({side, side});
        return sizes;
    }
    QIconEngine *clone() const override { return new IconoSkin(name_); }
    QString key() const override { return u"kavelinto-skin"_s; }

private:
    QString name_;
};

}  // namespace

QIcon iconoPrograma()
{
    return QIcon(new IconoSkin(u"kavelinto"_s));
}

int altoMayorVentana()
{
    return std::max({tamanoSkin(u"portada"_s).height(), twips(kAltoAsistente), twips(kAltoAsistente2)});
}

bool fijarEscala(TamanoVentana tamano)
{
    if (!qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        return false;
    // The display is asked only when the size could outgrow it.
    const bool mayor = tamano.llenarPantalla || tamano.porcentaje > 100;
    const double factor = factorEscala(tamano, mayor ? screenHeight() : 0, altoMayorVentana());
    if (factor == 1.0)
        return false;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 8));
    return true;
}

QPixmap pixmapSkin(const QString &name, QSize size, qreal devicePixelRatio)
{
    const QString key = name + u'@' + QString::number(size.width()) + u'x' + QString::number(size.height()) +
                        u'@' + QString::number(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(size * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    documento(name).render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QSize tamanoSkin(const QString &name)
{
    // Buttons take their size when they are built, long before most of their pictures are
    // drawn: the root element's width and height are read from the stored bytes, unpacked in
    // the program, without parsing the drawing or starting an XML reader for each picture.
    static QHash<QString, QSize> tamanos;
    if (const auto it = tamanos.constFind(name); it != tamanos.cend())
        return *it;
    const QByteArray bytes = QResource(rutaSkin(name)).uncompressedData();
    const qsizetype raiz = bytes.indexOf("<svg");
    const QByteArrayView etiqueta =
        raiz < 0
            ? QByteArrayView()
            : QByteArrayView(bytes).sliced(raiz, std::max<qsizetype>(0, bytes.indexOf('>', raiz) - raiz));
    const auto atributo = [&](QByteArrayView nombre) {
        const qsizetype i = etiqueta.indexOf(nombre);
        const qsizetype cierre = i < 0 ? -1 : etiqueta.indexOf('"', i + nombre.size());
        return cierre < 0 ? 0 : etiqueta.sliced(i + nombre.size(), cierre - i - nombre.size()).toInt();
    };
    const QSize size(atributo(" width=\""), atributo(" height=\""));
    tamanos.insert(name, size);
    return size;
}

QFont fuenteEtiqueta()
{
    QFont font;
    font.setFamilies({u"Arial"_s, u"Liberation Sans"_s, u"DejaVu Sans"_s});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    return font;
}

QFont fuenteAviso()
{
    QFont font(u"Courier"_s);
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(9.75);
    return font;
}

void colorearTexto(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QString estiloListas()
{
    // A frame of the control's own colour, so that the amber one of the focus moves nothing.
    return u"QComboBox { background: #0c0a1c; color: #ecedff; border: 1px solid #0c0a1c; padding-left: 2px; }"
           "QComboBox:focus { border-color: #ffb03a; }"
           "QComboBox::drop-down { border: none; width: 14px; }"
           "QComboBox::down-arrow { image: url(:/skin/combo_flecha.svg); width: 9px; height: 6px; }"
           "QComboBox QAbstractItemView { background: #15122e; color: #ecedff; border: 1px solid #5c57a4;"
           " selection-background-color: #ffb03a; selection-color: #14102a; }"
           "QListView { background: #0b0a1a; color: #ecedff; border: 1px solid #0b0a1a; }"
           "QListView:focus { border-color: #ffb03a; }"
           "QListView::item:selected { background: #ffb03a; color: #14102a; }"
           "QCheckBox::indicator { width: 14px; height: 14px; border: 1px solid transparent;"
           " border-radius: 3px; }"
           "QCheckBox::indicator:unchecked { image: url(:/skin/check0.svg); }"
           "QCheckBox::indicator:checked { image: url(:/skin/check1.svg); }"
           "QCheckBox::indicator:focus { border-color: #ffb03a; background: #ffb03a; }"
           "QCheckBox:focus { color: #ffb03a; }"
           "QScrollBar { background: #15122e; border: none; margin: 0; }"
           "QScrollBar:vertical { width: 10px; }"
           "QScrollBar:horizontal { height: 10px; }"
           "QScrollBar::handle { border: 1px solid #8d87e0; border-radius: 3px; margin: 1px; }"
           "QScrollBar::handle:vertical { min-height: 18px;"
           " background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, stop: 0 #615bb0, stop: 1 #201c48); }"
           "QScrollBar::handle:horizontal { min-width: 18px;"
           " background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #615bb0, stop: 1 #201c48); }"
           "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: #ffb03a; border-color: "
           "#ff7a1a; }"
           "QLineEdit { background: #ffffff; color: #000000; border: 1px solid #8d87e0; padding: 0 2px;"
           " selection-background-color: #ffb03a; selection-color: #14102a; }"
           "QLineEdit:focus { border-color: #ffb03a; }"
           "QLineEdit:disabled { background: #d4d2e8; color: #5c5a70; }"
           "QPushButton { color: #ecedff; border: 1px solid #8d87e0; border-radius: 3px; padding: 0 4px;"
           " background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #615bb0, stop: 1 #201c48); }"
           "QPushButton:hover { border-color: #c8c4ff; }"
           "QPushButton:focus { border-color: #ffb03a; }"
           "QPushButton:pressed { background: #ffb03a; color: #14102a; }"
           "QPushButton:disabled { color: #6d68a8; border-color: #3d3970; }"
           "QProgressBar { background: #0b0a1a; color: #ecedff; border: 1px solid #5c57a4; border-radius: "
           "3px;"
           " text-align: center; }"
           "QProgressBar::chunk { background: #ffb03a; border-radius: 2px; }"
           "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
           "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"_s;
}

QString tituloPrograma()
{
    // The version is the project's, handed over by the build.
    return QStringLiteral("Kavelinto v" KAVELINTO_VERSION);
}

}  // namespace kv
