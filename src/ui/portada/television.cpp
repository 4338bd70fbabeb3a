#include "ui/portada/television.h"

#include "ui/dialogs/aumento.h"
#include "ui/skin/controles.h"
#include "ui/skin/skin.h"

#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The zoom window's size for each zoom factor, in twips.
QSize tamanoAumento(int factor)
{
    switch (factor) {
    case 3:
        return {twips(4335), twips(3315)};
    case 4:
        return {twips(5035), twips(3780)};
    case 5:
        return {twips(5760), twips(4290)};
    default:
        return {twips(3495), twips(2835)};
    }
}

}  // namespace

Television::Television(QWidget *portada) : QWidget(portada)
{
    setObjectName(u"Graf_TV"_s);
    setGeometry(182, 38, 225, 206);
    crearControles();
    crearMenuZoom();
    aumento_ = new Aumento(this);
    mostrarNegro();
}

void Television::crearControles()
{
    // Elided in the middle, so that the size and the kind at its end stay in sight.
    TXT_Info = new EtiquetaElidida(this);
    TXT_Info->setObjectName(u"TXT_Info"_s);
    TXT_Info->setGeometry(8, 5, 209, 16);
    QFont bold = fuenteEtiqueta();
    bold.setBold(true);
    TXT_Info->setFont(bold);
    TXT_Info->setAlignment(Qt::AlignCenter);

    Graf_Imagen = new QLabel(this);
    Graf_Imagen->setObjectName(u"Graf_Imagen"_s);
    Graf_Imagen->setGeometry(16, 28, 192, 144);
    Graf_Imagen->setScaledContents(true);

    teclas_ = {zona(this, u"X2"_s, {20, 180, 22, 12}), zona(this, u"X3"_s, {46, 180, 22, 12}),
               zona(this, u"X4"_s, {72, 180, 22, 12}), zona(this, u"X5"_s, {98, 180, 22, 12}),
               zona(this, u"OFF"_s, {176, 179, 30, 14})};
    Boton = imagen(this, u"Boton"_s, u"zoomsel"_s, 20, 180);
    BotonARR = imagen(this, u"BotonARR"_s, u"arr"_s, 20, 194);
    // Over the bottom of the screen, above the rest of the set.
    BotonABJ = imagen(this, u"BotonABJ"_s, u"abj"_s, 20, 162);
    BotonARR->hide();
    BotonABJ->hide();
    for (QWidget *w : teclas_ + QList<QWidget *>{Graf_Imagen})
        w->installEventFilter(this);
}

void Television::crearMenuZoom()
{
    Menu_Graf_Imagen = new QMenu(this);
    Menu_Graf_Imagen->setObjectName(u"Menu_Graf_Imagen"_s);
    const std::pair<QString, int> items[] = {
        {u"Zoom x&2"_s, 2}, {u"Zoom x&3"_s, 3}, {u"Zoom x&4"_s, 4}, {u"Zoom x&5"_s, 5}, {u"&OFF"_s, 0}};
    for (const auto &[texto, factor] : items) {
        QAction *accion = Menu_Graf_Imagen->addAction(texto);
        connect(accion, &QAction::triggered, this, [this, f = factor] { elegirZoom(f); });
    }
}

void Television::ponerInfo(const QString &texto)
{
    TXT_Info->setText(texto);
}

void Television::colorearInfo(const QColor &color)
{
    colorearTexto(TXT_Info, color);
}

void Television::mostrarInfo(bool mostrar)
{
    TXT_Info->setVisible(mostrar);
}

bool Television::quiereCaptura() const
{
    return FactorZoom_ != 0 || PrimeraSeleccion_;
}

void Television::mostrarCaptura(const QString &archivo)
{
    BotonARR->hide();
    QPixmap imagen;
    if (quiereCaptura()) {
        PrimeraSeleccion_ = false;
        Graf_Imagen->show();
        // A picture that cannot be read is no game's picture: the blank one stands instead.
        if (!archivo.isEmpty())
            imagen.load(archivo);
    }
    if (imagen.isNull()) {
        mostrarNegro();
        return;
    }
    Graf_Imagen->setPixmap(imagen);
    aumento_->ponerImagen(imagen);
}

void Television::mostrarNegro()
{
    Graf_Imagen->setPixmap(aumento_->negro());
    aumento_->ponerImagen(aumento_->negro());
    if (!BotonABJ->isHidden())
        BotonARR->show();
}

void Television::elegirZoom(int factor)
{
    if (factor == 0) {
        FactorZoom_ = 0;
        Boton->hide();
        BotonABJ->show();
        BotonARR->show();
        Graf_Imagen->hide();
        return;
    }
    Graf_Imagen->setCursor(Qt::PointingHandCursor);
    Graf_Imagen->show();
    FactorZoom_ = factor;
    BotonARR->hide();
    BotonABJ->hide();
    Boton->move(teclas_.at(factor - 2)->pos());
    Boton->show();
}

void Television::bloquear(bool bloqueada)
{
    Graf_Imagen->setAttribute(Qt::WA_TransparentForMouseEvents, bloqueada);
    for (QWidget *tecla : std::as_const(teclas_))
        tecla->setEnabled(!bloqueada);
}

void Television::mostrarAumento()
{
    const QSize tamano = tamanoAumento(FactorZoom_);
    aumento_->resize(tamano);
    // Centred on the main window, but never past the screen's edges.
    QRect donde(QPoint(), tamano);
    donde.moveCenter(window()->geometry().center());
    if (const QScreen *pantalla = screen()) {
        const QRect visible = pantalla->availableGeometry();
        donde.moveLeft(std::clamp(donde.left(), visible.left(),
                                  std::max(visible.left(), visible.right() - tamano.width() + 1)));
        donde.moveTop(std::clamp(donde.top(), visible.top(),
                                 std::max(visible.top(), visible.bottom() - tamano.height() + 1)));
    }
    aumento_->move(donde.topLeft());
    aumento_->show();
}

void Television::alternarAumento()
{
    if (!aumento_->isHidden())
        aumento_->hide();
    else if (zoomEnUso() && !Graf_Imagen->testAttribute(Qt::WA_TransparentForMouseEvents))
        mostrarAumento();
}

void Television::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        Menu_Graf_Imagen->popup(event->globalPosition().toPoint());
}

bool Television::eventFilter(QObject *objeto, QEvent *event)
{
    const auto *raton = dynamic_cast<QMouseEvent *>(event);
    if (!raton || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
        return QWidget::eventFilter(objeto, event);
    const bool pulsado = event->type() == QEvent::MouseButtonPress;
    if (objeto == Graf_Imagen)
        return ratonImagen(raton, pulsado);
    const qsizetype tecla = teclas_.indexOf(static_cast<QWidget *>(objeto));
    if (tecla < 0)
        return QWidget::eventFilter(objeto, event);
    if (!pulsado && static_cast<QWidget *>(objeto)->rect().contains(raton->position().toPoint()))
        elegirZoom(tecla == 4 ? 0 : static_cast<int>(tecla) + 2);
    return true;
}

bool Television::ratonImagen(const QMouseEvent *raton, bool pulsado)
{
    if (!pulsado) {
        aumento_->hide();
        return true;
    }
    if (raton->button() == Qt::MiddleButton)
        return true;
    if (raton->button() == Qt::RightButton) {
        if (aumento_->isHidden())
            Menu_Graf_Imagen->popup(raton->globalPosition().toPoint());
        return true;
    }
    if (zoomEnUso())
        mostrarAumento();
    return true;
}

}  // namespace kv
