#include "ui/skin/ventana.h"

#include "ui/skin/controles.h"
#include "ui/skin/skin.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <optional>

using namespace Qt::StringLiterals;

namespace kv {

DialogoSkin::DialogoSkin(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
}

void DialogoSkin::terminar(int resultado)
{
    terminado_ = true;
    done(resultado);
}

void DialogoSkin::closeEvent(QCloseEvent *event)
{
    if (protegido_ && !terminado_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void DialogoSkin::keyPressEvent(QKeyEvent *event)
{
    // A button takes Enter itself. Any other Enter would reach Qt's default button, the first
    // button of the form, and open the window behind it from a text box.
    if ((protegido_ && event->matches(QKeySequence::Cancel)) || esIntro(event))
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

DialogoMosaico::DialogoMosaico(QWidget *parent, Cierre cierre) : DialogoSkin(parent, banderas(parent, cierre))
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setStyleSheet(estiloListas());
}

Qt::WindowFlags DialogoMosaico::banderas(const QWidget *parent, Cierre cierre)
{
    // Over a main window that fills the screen a title bar could push the tallest window past
    // the screen's edge: the windows go without one, as the main window does.
    if (parent && parent->window()->isFullScreen())
        return Qt::Dialog | Qt::FramelessWindowHint;
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint |
           (cierre == Cierre::ConBoton ? Qt::WindowCloseButtonHint : Qt::WindowFlags());
}

void DialogoMosaico::showEvent(QShowEvent *event)
{
    // Without a title bar Qt's placement still makes room for one: over a main window that fills
    // the screen, the window goes exactly to its middle.
    if (const QWidget *portada = parentWidget() ? parentWidget()->window() : nullptr;
        portada && portada->isFullScreen()) {
        QRect donde = geometry();
        donde.moveCenter(portada->geometry().center());
        move(donde.topLeft());
    }
    DialogoSkin::showEvent(event);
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

namespace {

class ArrastreTitulo final : public QObject {
public:
    explicit ArrastreTitulo(QWidget *titulo) : QObject(titulo), titulo_(titulo)
    {
        titulo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void presionar(const QMouseEvent &mouse);

    QWidget *titulo_;
    // Where the drag took hold, when the window system cannot move the window itself.
    std::optional<QPoint> desde_;
};

bool ArrastreTitulo::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        presionar(*static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseMove:
        if (const auto *mouse = static_cast<QMouseEvent *>(event);
            desde_ && (mouse->buttons() & ~Qt::RightButton))
            titulo_->window()->move(mouse->globalPosition().toPoint() - *desde_);
        return true;
    case QEvent::MouseButtonRelease:
        desde_.reset();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void ArrastreTitulo::presionar(const QMouseEvent &mouse)
{
    desde_.reset();
    QWidget *ventana = titulo_->window();
    // A window that fills the screen stays where it is.
    if (mouse.button() == Qt::RightButton || ventana->isFullScreen())
        return;
    if (!ventana->windowHandle() || !ventana->windowHandle()->startSystemMove())
        desde_ = mouse.globalPosition().toPoint() - ventana->pos();
}

}  // namespace

void moverVentanaConTitulo(QWidget *titulo)
{
    new ArrastreTitulo(titulo);
}

void centrarEnPantalla(QWidget *ventana)
{
    if (const QScreen *screen = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen())
        ventana->move(screen->availableGeometry().center() - ventana->rect().center());
}

void ordenTabulador(const QList<QWidget *> &controles)
{
    QWidget *anterior = nullptr;
    for (QWidget *w : controles) {
        if (anterior)
            QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

}  // namespace kv
