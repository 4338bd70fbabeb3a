#include "ui/portada/paneljuegos.h"

#include "core/settings/textos.h"
#include "ui/portada/roles.h"
#include "ui/skin/controles.h"
#include "ui/skin/skin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The light yellow of the long-description box (colour value &H00C0FFFF).
constexpr QRgb kAmarilloClaro = qRgb(255, 255, 192);

bool esModificador(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr ||
           key == Qt::Key_Meta || key == Qt::Key_CapsLock;
}

}  // namespace

PanelJuegos::PanelJuegos(RolesControles &roles, QWidget *portada) : QWidget(portada)
{
    setObjectName(u"PanelJuegos"_s);
    setGeometry(8, 90, 168, 154);
    crearControles(roles);
    // The panel takes its place in the window's Tab order through its list.
    setFocusProxy(Lista1);
    finBusqueda_.setSingleShot(true);
    finBusqueda_.setInterval(static_cast<int>(BusquedaTecleada::kPausaMs));
    connect(&finBusqueda_, &QTimer::timeout, this, &PanelJuegos::terminarBusqueda);
    connect(Lista1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PanelJuegos::seleccionCambiada);
    connect(Menu_Describir, &QAction::triggered, this, &PanelJuegos::describir);
    connect(Menu_Borrar, &QAction::triggered, this, &PanelJuegos::borrar);
    connect(Menu_Parametros, &QAction::triggered, this, &PanelJuegos::parametros);
}

void PanelJuegos::crearControles(RolesControles &roles)
{
    TXT_InfoRoms = etiquetaBoton(this, u"TXT_InfoRoms"_s, {0, 0, 168, 14}, QString());
    TXT_InfoRoms->setWordWrap(false);
    TXT_InfoRoms->setAlignment(Qt::AlignCenter);

    modelo_ = new ModeloJuegos(this);
    Lista1 =
        roles.anotar(new QListView(this), RolesControles::ParaEnEscaneo | RolesControles::ParaEnBaseDatos);
    Lista1->setObjectName(u"Lista1"_s);
    Lista1->setModel(modelo_);
    Lista1->setGeometry(0, 18, 168, 136);
    Lista1->setUniformItemSizes(true);
    Lista1->setFont(fuenteEtiqueta());
    Lista1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Lista1->setContextMenuPolicy(Qt::PreventContextMenu);
    Lista1->installEventFilter(this);
    Lista1->viewport()->setMouseTracking(true);
    Lista1->viewport()->installEventFilter(this);

    MenuLista = new QMenu(this);
    MenuLista->setObjectName(u"MenuLista"_s);
    Menu_Describir = MenuLista->addAction(QString());
    Menu_Describir->setObjectName(u"Menu_Describir"_s);
    Menu_Borrar = MenuLista->addAction(QString());
    Menu_Borrar->setObjectName(u"Menu_Borrar"_s);
    Menu_Parametros = MenuLista->addAction(QString());
    Menu_Parametros->setObjectName(u"Menu_Parametros"_s);

    TXT_Buscar = new QLabel(this);
    TXT_Buscar->setObjectName(u"TXT_Buscar"_s);
    TXT_Buscar->setTextFormat(Qt::PlainText);
    TXT_Buscar->setFont(fuenteEtiqueta());
    TXT_Buscar->setAttribute(Qt::WA_TransparentForMouseEvents);
    TXT_Buscar->hide();

    TXT_SinEmuladores =
        rotulo(this, u"TXT_SinEmuladores"_s, Lista1->geometry().adjusted(12, 0, -12, 0), Qt::AlignHCenter);
    TXT_SinEmuladores->setAttribute(Qt::WA_TransparentForMouseEvents);
    TXT_SinEmuladores->hide();

    // It runs past the list's right edge, so it belongs to the window, above everything.
    auto *caja = new QLabel(parentWidget());
    caja->setObjectName(u"IMGDescripcionLarga"_s);
    caja->setTextFormat(Qt::PlainText);
    caja->setFont(Lista1->font());
    caja->setFrameShape(QFrame::Box);
    caja->setLineWidth(1);
    caja->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caja->setAutoFillBackground(true);
    QPalette colores = caja->palette();
    colores.setColor(QPalette::Window, QColor(kAmarilloClaro));
    colores.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    caja->setPalette(colores);
    // Clicked, it takes the keyboard, so that Enter on it starts the game.
    caja->setFocusPolicy(Qt::ClickFocus);
    caja->hide();
    caja->installEventFilter(this);
    IMGDescripcionLarga = caja;
}

void PanelJuegos::Textos(const TextosIdioma &t)
{
    Menu_Describir->setText(t[Texto::Menu_Describir]);
    Menu_Borrar->setText(t[Texto::Menu_Borrar]);
    Menu_Parametros->setText(t[Texto::Menu_Parametros]);
    TXT_SinEmuladores->setText(t[Texto::TXT_SinEmuladores]);
}

void PanelJuegos::llenar(ResultadoLista resultado)
{
    NumeroRoms_ = resultado.NumeroRoms;
    NumeroDirectorios_ = resultado.NumeroDirectorios;
    modelo_->llenar(std::move(resultado.entradas));
}

void PanelJuegos::vaciar()
{
    NumeroRoms_ = 0;
    NumeroDirectorios_ = 0;
    ocultarDescripcionLarga();
    modelo_->vaciar();
}

int PanelJuegos::cuenta() const
{
    return modelo_->rowCount();
}

const EntradaJuego *PanelJuegos::seleccionado() const
{
    return modelo_->entrada(filaActual());
}

void PanelJuegos::seleccionar(const std::optional<QString> &archivo)
{
    ponerFila(archivo ? modelo_->filaDe(*archivo) : 0);
}

int PanelJuegos::filaActual() const
{
    return Lista1->currentIndex().row();
}

void PanelJuegos::ponerFila(int fila)
{
    Lista1->setCurrentIndex(modelo_->index(fila));
}

void PanelJuegos::ponerCuenta(const QString &texto)
{
    TXT_InfoRoms->setText(texto);
}

void PanelJuegos::mostrarAvisoCatalogo(bool mostrar)
{
    TXT_SinEmuladores->setVisible(mostrar);
}

void PanelJuegos::ocultarDescripcionLarga()
{
    IMGDescripcionLarga->hide();
}

void PanelJuegos::desbloquear()
{
    Lista1->setEnabled(true);
}

void PanelJuegos::enfocar()
{
    Lista1->setFocus();
}

void PanelJuegos::pulsarTecla(int tecla)
{
    enfocar();
    QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(Lista1, &pulsada);
}

bool PanelJuegos::eventFilter(QObject *objeto, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (objeto == Lista1 || objeto == IMGDescripcionLarga)) {
        const auto *tecla = static_cast<const QKeyEvent *>(event);
        if (esIntro(tecla)) {
            Q_EMIT intro();
            return true;
        }
        if (objeto == Lista1 && teclaLista(tecla))
            return true;
    }
    return ratonLista(objeto, event) || QWidget::eventFilter(objeto, event);
}

// Finding a game by typing its name.
bool PanelJuegos::teclaLista(const QKeyEvent *tecla)
{
    const bool buscando = !busqueda_.texto().isEmpty();
    if (buscando && tecla->key() == Qt::Key_Escape) {
        terminarBusqueda();
        return true;
    }
    if (buscando && tecla->key() == Qt::Key_Backspace) {
        buscarTecleado(busqueda_.borrar(*Lista1->model()));
        return true;
    }
    // Printable text builds the name looked for; a space only within a name. The list's own
    // search never sees these keys, so the two do not fight over the selection.
    const QString texto = tecla->text();
    const bool imprimible =
        !texto.isEmpty() && texto.front().isPrint() &&
        !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!imprimible) {
        // Any other key but a modifier (the arrows, Home...) does its own work and ends the text.
        if (buscando && !esModificador(tecla->key()))
            terminarBusqueda();
        return false;
    }
    // A space begins no name; taken here, it does not start the list's own search either.
    if (!buscando && texto.front().isSpace())
        return true;
    buscarTecleado(busqueda_.teclear(texto, *Lista1->model()));
    return true;
}

void PanelJuegos::buscarTecleado(int fila)
{
    const QString texto = busqueda_.texto();
    if (texto.isEmpty()) {
        terminarBusqueda();
        return;
    }
    if (fila >= 0) {
        ponerFila(fila);
        // In the middle of the list, clear of the text shown at its foot.
        Lista1->scrollTo(Lista1->currentIndex(), QAbstractItemView::PositionAtCenter);
    }
    // Amber while it finds a game, red when none has the text.
    TXT_Buscar->setStyleSheet(fila >= 0 ? u"background: #ffb03a; color: #14102a; padding: 0 3px;"_s
                                        : u"background: #ff5a3a; color: #14102a; padding: 0 3px;"_s);
    TXT_Buscar->setText(texto);
    TXT_Buscar->adjustSize();
    const QRect lista = Lista1->geometry();
    const int ancho = std::min(TXT_Buscar->width(), lista.width() - 4);
    TXT_Buscar->setGeometry(lista.right() - 2 - ancho, lista.bottom() - 2 - TXT_Buscar->height(), ancho,
                            TXT_Buscar->height());
    TXT_Buscar->show();
    TXT_Buscar->raise();
    finBusqueda_.start();
}

void PanelJuegos::terminarBusqueda()
{
    busqueda_.limpiar();
    finBusqueda_.stop();
    TXT_Buscar->hide();
}

void PanelJuegos::abrirMenu(const QPoint &global)
{
    // The menu acts on the selected game, so without one there is nothing to offer.
    if (const EntradaJuego *juego = seleccionado(); juego && !juego->texto.isEmpty())
        MenuLista->popup(global);
}

void PanelJuegos::mostrarDescripcionLarga(const QPoint &enLista)
{
    const QModelIndex indice = Lista1->indexAt(enLista);
    ElementoBajoCursor = indice.isValid() ? indice.row() : -1;
    if (!indice.isValid()) {
        IMGDescripcionLarga->hide();
        return;
    }
    const QString texto = indice.data().toString();
    const QFontMetrics medida(Lista1->font());
    const int ancho = medida.horizontalAdvance(texto);
    if (ancho <= Lista1->width()) {
        IMGDescripcionLarga->hide();
        return;
    }
    // Over the entry itself, running past the list's right edge.
    QWidget *ventana = IMGDescripcionLarga->parentWidget();
    const QPoint esquina = Lista1->viewport()->mapTo(ventana, Lista1->visualRect(indice).topLeft());
    const int izquierda = Lista1->mapTo(ventana, QPoint(0, 0)).x();
    IMGDescripcionLarga->setGeometry(izquierda + twips(50), esquina.y() + twips(20), ancho + twips(50),
                                     medida.height() + twips(50));
    IMGDescripcionLarga->setText(texto);
    IMGDescripcionLarga->raise();
    IMGDescripcionLarga->show();
}

bool PanelJuegos::ratonLista(QObject *objeto, QEvent *event)
{
    const bool enLista = objeto == Lista1->viewport();
    if (!enLista && objeto != IMGDescripcionLarga)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto *raton = static_cast<QMouseEvent *>(event);
        if (enLista && raton->buttons() == Qt::NoButton)
            mostrarDescripcionLarga(raton->position().toPoint());
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *raton = static_cast<QMouseEvent *>(event);
        if (raton->button() != Qt::RightButton)
            return false;
        // The right button leaves the selection alone: the menu acts on the selected game.
        if (event->type() == QEvent::MouseButtonPress)
            abrirMenu(raton->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!enLista && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
            ElementoBajoCursor >= 0 && ElementoBajoCursor < cuenta())
            ponerFila(ElementoBajoCursor);
        return false;
    default:
        return false;
    }
}

}  // namespace kv
