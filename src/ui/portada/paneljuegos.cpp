/*
 * Shows a game list and the controls around it: a count line above, a filter box, a type-to-find
 * label, two notices over the list and a long-description box that sits in the window. llenar
 * hands a scan's entries to the ModeloJuegos behind the QListView, and every change (fill, empty,
 * view, filter, texts) ends in mostrarCuenta, which redraws the count line. Moving the current row
 * is forwarded as the seleccionCambiada signal, and views and filters keep the selected game by
 * its file name. One event filter on the list, its viewport, the filter box, the count label and
 * the description box sends keys and mouse events to the right helper. Until Textos has given the
 * panel its language texts, the count line shows only the text set by ponerCuenta.
 */
#include "ui/portada/paneljuegos.h"

#include "core/roms/fichas.h"
#include "core/settings/textos.h"
#include "ui/portada/roles.h"
#include "ui/skin/controles.h"
#include "ui/skin/skin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The light yellow of the long-description box (colour value &H00C0FFFF).
constexpr QRgb kAmarilloClaro = qRgb(255, 255, 192);

// A hidden game, listed while hidden games are shown: the dimmed text of the skin's disabled
// controls.
constexpr QRgb kTextoOculto = qRgb(0x6d, 0x68, 0xa8);

// Draws a game as the list's style does; a favourite gets the skin's star at the right end of its
// row, and a hidden game dimmed text.
class DelegadoJuegos final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Works on a copy of the option so that only this row's palette changes, then draws the star
    // over the finished row.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opcion(option);
        if (index.data(ModeloJuegos::RolOculto).toBool())
            opcion.palette.setColor(QPalette::Text, QColor(kTextoOculto));
        QStyledItemDelegate::paint(painter, opcion, index);
        if (!index.data(ModeloJuegos::RolFavorito).toBool())
            return;
        // The star is right-aligned 1 px inside the row and centred vertically: for a row at top
        // 20, 16 high, with a 12-high star, its top is 20 + (16 - 12) / 2 = 22.
        const QSize lado = tamanoSkin(u"favorito"_s);
        const QRect estrella(option.rect.right() - lado.width() - 1,
                             option.rect.top() + (option.rect.height() - lado.height()) / 2, lado.width(),
                             lado.height());
        // On the list's own dark, also in the amber bar of the selected row, where an amber star
        // would not show.
        painter->fillRect(estrella.adjusted(-2, 0, 1, 0).intersected(option.rect.adjusted(0, 1, 0, -1)),
                          QColor(kFondoLista));
        // The pixmap is asked for at the painting device's pixel ratio; the backing fill just
        // before it is widened 2 px left and 1 px right, and kept 1 px inside the row's top and
        // bottom.
        painter->drawPixmap(estrella.topLeft(),
                            pixmapSkin(u"favorito"_s, lado, painter->device()->devicePixelRatioF()));
    }
};

// Keys that produce no text by themselves; teclaLista ignores them, so holding Shift for a capital
// does not end a name being typed.
bool esModificador(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_AltGr ||
           key == Qt::Key_Meta || key == Qt::Key_CapsLock;
}

}  // namespace

// The panel takes a fixed 168x154 rectangle in the window; the model must exist before
// crearControles because the list is given it there.
PanelJuegos::PanelJuegos(RolesControles &roles, const Fichas &fichas, QWidget *portada) : QWidget(portada)
{
    setObjectName(u"PanelJuegos"_s);
    setGeometry(8, 90, 168, 154);
    modelo_ = new ModeloJuegos(fichas, this);
    crearControles(roles);
    // The panel takes its place in the window's Tab order through its list.
    setFocusProxy(Lista1);
    // Single-shot, and restarted by every typed key in buscarTecleado, so a typed name ends after
    // one pause without keys.
    finBusqueda_.setSingleShot(true);
    finBusqueda_.setInterval(static_cast<int>(BusquedaTecleada::kPausaMs));
    connect(&finBusqueda_, &QTimer::timeout, this, &PanelJuegos::terminarBusqueda);
    // Connected after setModel, because setModel gives the view a new selection model; the row
    // change is forwarded as the panel's own signal.
    connect(Lista1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PanelJuegos::seleccionCambiada);
    connect(Menu_Describir, &QAction::triggered, this, &PanelJuegos::describir);
    connect(Menu_Borrar, &QAction::triggered, this, &PanelJuegos::borrar);
    connect(Menu_Parametros, &QAction::triggered, this, &PanelJuegos::parametros);
    connect(Menu_Favorito, &QAction::triggered, this, &PanelJuegos::favorito);
    connect(Menu_Ocultar, &QAction::triggered, this, &PanelJuegos::ocultar);
    connect(Menu_AlAzar, &QAction::triggered, this, &PanelJuegos::alAzarPedido);
    connect(Menu_Vista, &QAction::triggered, this, &PanelJuegos::siguienteVista);
    connect(Menu_Filtro, &QAction::triggered, this, &PanelJuegos::filtroPedido);
    // Each edit typed in the box refilters the list.
    connect(FiltroLista, &QLineEdit::textEdited, this, &PanelJuegos::filtrar);
}

// Lays out the count line at the top (0-14), the list from y 18 for 136 px, and the filter, search
// and notice labels over them.
void PanelJuegos::crearControles(RolesControles &roles)
{
    TXT_InfoRoms = etiquetaBoton(this, u"TXT_InfoRoms"_s, {0, 0, 168, 14}, QString());
    TXT_InfoRoms->setWordWrap(false);
    TXT_InfoRoms->setAlignment(Qt::AlignCenter);
    // A click on the count goes to the next view, as F4 does.
    TXT_InfoRoms->installEventFilter(this);

    // Registered under both roles, so Portada's roles_.habilitar(ParaEnEscaneo, …) disables the
    // list while a scan runs.
    Lista1 =
        roles.anotar(new QListView(this), RolesControles::ParaEnEscaneo | RolesControles::ParaEnBaseDatos);
    Lista1->setObjectName(u"Lista1"_s);
    Lista1->setModel(modelo_);
    Lista1->setItemDelegate(new DelegadoJuegos(Lista1));
    Lista1->setGeometry(0, 18, 168, 136);
    // Equal row heights let the view skip measuring every row, which counts for lists of many
    // thousands of games.
    Lista1->setUniformItemSizes(true);
    Lista1->setFont(fuenteEtiqueta());
    Lista1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // No context-menu event reaches the list; the right button is handled in ratonLista, which
    // opens MenuLista without moving the selection.
    Lista1->setContextMenuPolicy(Qt::PreventContextMenu);
    Lista1->installEventFilter(this);
    // Tracking on the viewport makes MouseMove arrive with no button held, which drives the
    // long-description box.
    Lista1->viewport()->setMouseTracking(true);
    Lista1->viewport()->installEventFilter(this);

    // The first three actions have no shortcut and work only through the menu.
    MenuLista = new QMenu(this);
    MenuLista->setObjectName(u"MenuLista"_s);
    Menu_Describir = MenuLista->addAction(QString());
    Menu_Describir->setObjectName(u"Menu_Describir"_s);
    Menu_Borrar = MenuLista->addAction(QString());
    Menu_Borrar->setObjectName(u"Menu_Borrar"_s);
    Menu_Parametros = MenuLista->addAction(QString());
    Menu_Parametros->setObjectName(u"Menu_Parametros"_s);
    MenuLista->addSeparator();
    // Their keys work in the whole window, as the browsers' bookmark key does, not only while
    // the menu is open.
    const auto conTecla = [this](const QString &nombre, const QKeySequence &tecla) {
        QAction *accion = MenuLista->addAction(QString());
        accion->setObjectName(nombre);
        accion->setShortcut(tecla);
        addAction(accion);
        return accion;
    };
    Menu_Favorito = conTecla(u"Menu_Favorito"_s, QKeySequence(Qt::CTRL | Qt::Key_D));
    // Its tick is set from the game's record each time abrirMenu opens the menu.
    Menu_Favorito->setCheckable(true);
    Menu_Ocultar = conTecla(u"Menu_Ocultar"_s, QKeySequence(Qt::CTRL | Qt::Key_H));
    Menu_AlAzar = conTecla(u"Menu_AlAzar"_s, QKeySequence(Qt::CTRL | Qt::Key_R));
    Menu_Vista = conTecla(u"Menu_Vista"_s, QKeySequence(Qt::Key_F4));
    Menu_Filtro = conTecla(u"Menu_Filtro"_s, QKeySequence(Qt::CTRL | Qt::Key_F));

    // Over the left of the count, which then shows how many games the words leave.
    FiltroLista = new QLineEdit(this);
    FiltroLista->setObjectName(u"FiltroLista"_s);
    // It covers x 0-96; while it is shown mostrarCuenta narrows the count to x 98-168.
    FiltroLista->setGeometry(0, 0, 96, 15);
    FiltroLista->setFont(fuenteEtiqueta());
    FiltroLista->installEventFilter(this);
    FiltroLista->hide();

    TXT_Buscar = new QLabel(this);
    TXT_Buscar->setObjectName(u"TXT_Buscar"_s);
    // Plain text, so characters in a typed name are shown as typed.
    TXT_Buscar->setTextFormat(Qt::PlainText);
    TXT_Buscar->setFont(fuenteEtiqueta());
    // Clicks pass through the label to the list beneath.
    TXT_Buscar->setAttribute(Qt::WA_TransparentForMouseEvents);
    TXT_Buscar->hide();

    // Both notices sit over the list inset 12 px at each side; the empty-view notice starts 20 px
    // lower.
    TXT_SinEmuladores =
        rotulo(this, u"TXT_SinEmuladores"_s, Lista1->geometry().adjusted(12, 0, -12, 0), Qt::AlignHCenter);
    TXT_SinEmuladores->setAttribute(Qt::WA_TransparentForMouseEvents);
    TXT_SinEmuladores->hide();

    TXT_VistaVacia =
        rotulo(this, u"TXT_VistaVacia"_s, Lista1->geometry().adjusted(12, 20, -12, 0), Qt::AlignHCenter);
    TXT_VistaVacia->setAttribute(Qt::WA_TransparentForMouseEvents);
    TXT_VistaVacia->hide();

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
    // The window text colour of the application is kept over the fixed yellow background.
    colores.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::WindowText));
    caja->setPalette(colores);
    // Clicked, it takes the keyboard, so that Enter on it starts the game.
    caja->setFocusPolicy(Qt::ClickFocus);
    caja->hide();
    caja->installEventFilter(this);
    IMGDescripcionLarga = caja;
}

// Only a pointer to t is kept, so t must outlive the panel; the count is redrawn at once in the
// new language.
void PanelJuegos::Textos(const TextosIdioma &t)
{
    Menu_Describir->setText(t[Texto::Menu_Describir]);
    Menu_Borrar->setText(t[Texto::Menu_Borrar]);
    Menu_Parametros->setText(t[Texto::Menu_Parametros]);
    Menu_Favorito->setText(t[Texto::Menu_Favorito]);
    Menu_Ocultar->setText(t[Texto::Menu_Ocultar]);
    Menu_AlAzar->setText(t[Texto::Menu_AlAzar]);
    Menu_Vista->setText(t[Texto::Menu_Vista]);
    Menu_Filtro->setText(t[Texto::Menu_Filtro]);
    TXT_SinEmuladores->setText(t[Texto::TXT_SinEmuladores]);
    TXT_VistaVacia->setText(t[Texto::TXT_VistaVacia]);
    textos_ = &t;
    mostrarCuenta();
}

// The scan's counts are kept here and its entries move into the model; the count line follows.
void PanelJuegos::llenar(ResultadoLista resultado, const QString &sistema)
{
    NumeroRoms_ = resultado.NumeroRoms;
    NumeroDirectorios_ = resultado.NumeroDirectorios;
    modelo_->llenar(std::move(resultado.entradas), sistema);
    mostrarCuenta();
}

void PanelJuegos::vaciar()
{
    NumeroRoms_ = 0;
    NumeroDirectorios_ = 0;
    ocultarDescripcionLarga();
    modelo_->vaciar();
    mostrarCuenta();
}

// Keeps the selected game across the view change; if it is not in the new view, mismaFila keeps
// the old row clamped to the new size: row 40 in a view of 25 becomes row 24, and in an empty view
// row 0, which is no row.
void PanelJuegos::verVista(bool mismaFila)
{
    const int fila = filaActual();
    const EntradaJuego *antes = seleccionado();
    const QString archivo = antes ? antes->archivo : QString();
    ocultarDescripcionLarga();
    modelo_->verVista();
    const int ahora = archivo.isEmpty() ? -1 : modelo_->filaDe(archivo);
    if (ahora >= 0)
        ponerFila(ahora);
    else
        ponerFila(mismaFila ? std::max(0, std::min(fila, cuenta() - 1)) : 0);
    Lista1->scrollTo(Lista1->currentIndex());
    mostrarCuenta();
    // A view with no game selects none: the window must still hear of it.
    if (!seleccionado())
        Q_EMIT seleccionCambiada();
}

// filaAlAzar is given the row count, the current row and a draw in 0..n-1; a negative result
// leaves the selection as it is.
void PanelJuegos::alAzar()
{
    const int fila = filaAlAzar(cuenta(), filaActual(), [](int n) {
        return static_cast<int>(QRandomGenerator::global()->bounded(n));
    });
    if (fila < 0)
        return;
    ponerFila(fila);
    Lista1->scrollTo(Lista1->currentIndex(), QAbstractItemView::PositionAtCenter);
}

// Selecting the old words lets the next key replace them.
void PanelJuegos::abrirFiltro()
{
    FiltroLista->show();
    FiltroLista->raise();
    FiltroLista->setFocus();
    FiltroLista->selectAll();
    mostrarCuenta();
}

// The model is refiltered only when a filter is in force, so closing an unused box does not
// rebuild the list.
void PanelJuegos::quitarFiltro()
{
    FiltroLista->clear();
    FiltroLista->hide();
    if (modelo_->filtrado())
        filtrar(QString());
    mostrarCuenta();
}

// Opens the box on the first letter, so the pad's keyboard can start a filter without a key press
// in the window.
void PanelJuegos::teclearFiltro(const QString &texto)
{
    if (!FiltroLista->isVisible())
        abrirFiltro();
    FiltroLista->insert(texto);
    filtrar(FiltroLista->text());
}

void PanelJuegos::borrarFiltro()
{
    FiltroLista->backspace();
    filtrar(FiltroLista->text());
}

// The selected game stays selected if the words keep it; otherwise the first row is taken, and
// with no match at all no row is current and the signal is sent by hand.
void PanelJuegos::filtrar(const QString &tecleado)
{
    const EntradaJuego *antes = seleccionado();
    const QString archivo = antes ? antes->archivo : QString();
    ocultarDescripcionLarga();
    modelo_->filtrar(tecleado);
    const int fila = archivo.isEmpty() ? -1 : modelo_->filaDe(archivo);
    ponerFila(std::max(fila, 0));
    Lista1->scrollTo(Lista1->currentIndex(), QAbstractItemView::PositionAtCenter);
    mostrarCuenta();
    if (!seleccionado())
        Q_EMIT seleccionCambiada();
}

// While the filter box has the keyboard the list still answers its moving keys and Enter.
bool PanelJuegos::teclaFiltro(const QKeyEvent *tecla)
{
    switch (tecla->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // A copy goes to the list so it moves the selection while the box keeps the keyboard;
        // returning true keeps the key from the box.
        QKeyEvent copia(QEvent::KeyPress, tecla->key(), tecla->modifiers());
        QCoreApplication::sendEvent(Lista1, &copia);
        return true;
    }
    // Escape drops the words and gives the keyboard back to the list.
    case Qt::Key_Escape:
        quitarFiltro();
        enfocar();
        return true;
    default:
        if (esIntro(tecla)) {
            Q_EMIT intro();
            return true;
        }
        return false;
    }
}

// The count line is chosen in this order: while filtering, "shown of in view"; in the full view,
// with no games or before any texts, the text of ponerCuenta; otherwise the view's name with its
// count and the total, such as Favourites, 12, 300.
void PanelJuegos::mostrarCuenta()
{
    const int total = modelo_->total();
    const bool filtrando = FiltroLista->isVisible();
    // The empty-view notice shows only when there are games but the view or the words leave none;
    // its text says which.
    TXT_VistaVacia->setVisible(total > 0 && cuenta() == 0);
    if (textos_)
        TXT_VistaVacia->setText(
            (*textos_)[modelo_->filtrado() ? Texto::TXT_FiltroVacio : Texto::TXT_VistaVacia]);
    TXT_InfoRoms->setGeometry(filtrando ? QRect(98, 0, 70, 14) : QRect(0, 0, 168, 14));
    const Vista vista = modelo_->vista();
    const QLocale locale = QLocale::system();
    if (filtrando && textos_) {
        TXT_InfoRoms->setText((*textos_)[Texto::TXT_DeTotal].arg(locale.toString(cuenta()),
                                                                 locale.toString(modelo_->enVista())));
        return;
    }
    if (vista == Vista::Todos || total == 0 || !textos_) {
        TXT_InfoRoms->setText(cuentaTodos_);
        return;
    }
    const TextosIdioma &t = *textos_;
    const Texto nombre = vista == Vista::Favoritos   ? Texto::TXT_VistaFavoritos
                         : vista == Vista::Recientes ? Texto::TXT_VistaRecientes
                                                     : Texto::TXT_VistaMasJugado;
    TXT_InfoRoms->setText(
        t[Texto::TXT_CuentaVista].arg(t[nombre], locale.toString(cuenta()), locale.toString(total)));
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

// A row below zero gives an invalid index, which leaves no current row.
void PanelJuegos::ponerFila(int fila)
{
    Lista1->setCurrentIndex(modelo_->index(fila));
}

// The text is kept, so mostrarCuenta can bring it back when a filter or view is left; Portada
// writes its scan progress through here.
void PanelJuegos::ponerCuenta(const QString &texto)
{
    cuentaTodos_ = texto;
    mostrarCuenta();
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

// The list takes the keyboard first, so a pad's move acts as the key would if typed there.
void PanelJuegos::pulsarTecla(int tecla)
{
    enfocar();
    QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier);
    QCoreApplication::sendEvent(Lista1, &pulsada);
}

// Checked in order: a left click on the count, tips, keys in the filter box, Enter and typed names
// in the list or box, then the mouse.
bool PanelJuegos::eventFilter(QObject *objeto, QEvent *event)
{
    if (objeto == TXT_InfoRoms && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Q_EMIT siguienteVista();
        return true;
    }
    // The tip of the game under the pointer, also over the long-description box that covers it.
    if (event->type() == QEvent::ToolTip && (objeto == Lista1->viewport() || objeto == IMGDescripcionLarga)) {
        const auto *ayuda = static_cast<QHelpEvent *>(event);
        // Over the box, the tip is for the row the box was opened for, kept in ElementoBajoCursor.
        mostrarPartidas(objeto == IMGDescripcionLarga ? ElementoBajoCursor
                                                      : Lista1->indexAt(ayuda->pos()).row(),
                        ayuda->globalPos());
        return true;
    }
    if (event->type() == QEvent::KeyPress && objeto == FiltroLista)
        return teclaFiltro(static_cast<const QKeyEvent *>(event)) || QWidget::eventFilter(objeto, event);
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
    // A typed name is in progress exactly while its text is not empty.
    const bool buscando = !busqueda_.texto().isEmpty();
    if (buscando && tecla->key() == Qt::Key_Escape) {
        terminarBusqueda();
        return true;
    }
    if (buscando && tecla->key() == Qt::Key_Backspace) {
        // Backspace shortens the name; when it empties, buscarTecleado ends the search.
        buscarTecleado(busqueda_.borrar(*Lista1->model()));
        return true;
    }
    // Printable text builds the name looked for; a space only within a name. The list's own
    // search never sees these keys, so the two do not fight over the selection.
    const QString texto = tecla->text();
    // Keys held with Ctrl, Alt or Meta are left alone, so shortcuts such as Ctrl+D reach their
    // actions.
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

// A negative row leaves the selection where it was and only turns the label red.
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
    // The label is no wider than the list less 4 px and sits 2 px inside its bottom-right corner:
    // for the list at (0,18,168,136) and a label 40x16, it goes to x 125, y 135.
    const int ancho = std::min(TXT_Buscar->width(), lista.width() - 4);
    TXT_Buscar->setGeometry(lista.right() - 2 - ancho, lista.bottom() - 2 - TXT_Buscar->height(), ancho,
                            TXT_Buscar->height());
    TXT_Buscar->show();
    TXT_Buscar->raise();
    // Each key restarts the pause after which the typed name is dropped.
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
    const EntradaJuego *juego = seleccionado();
    // An entry with an empty text gets no menu either.
    if (!juego || juego->texto.isEmpty())
        return;
    const FichaJuego ficha = modelo_->ficha(filaActual());
    Menu_Favorito->setChecked(ficha.favorito);
    if (textos_)
        Menu_Ocultar->setText((*textos_)[ficha.oculto ? Texto::Menu_Mostrar : Texto::Menu_Ocultar]);
    MenuLista->popup(global);
}

// The tip is tied to the row's rectangle, so it goes when the pointer leaves that row; an empty
// text hides any tip shown.
void PanelJuegos::mostrarPartidas(int fila, const QPoint &global)
{
    const QString texto =
        textos_ ? textoPartidas(modelo_->ficha(fila), *textos_, QLocale::system()) : QString();
    if (texto.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(global, texto, Lista1->viewport(), Lista1->visualRect(modelo_->index(fila)));
}

// The row under the pointer is recorded even when no box is shown, and is -1 off the rows; the box
// appears only when the name is wider than the list.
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
    // Placed at the list's left and the row's top, each moved by a small offset, and as wide as
    // the text plus a margin.
    IMGDescripcionLarga->setGeometry(izquierda + twips(50), esquina.y() + twips(20), ancho + twips(50),
                                     medida.height() + twips(50));
    IMGDescripcionLarga->setText(texto);
    IMGDescripcionLarga->raise();
    IMGDescripcionLarga->show();
}

// Only right-button presses are swallowed; every other event still reaches the list.
bool PanelJuegos::ratonLista(QObject *objeto, QEvent *event)
{
    const bool enLista = objeto == Lista1->viewport();
    if (!enLista && objeto != IMGDescripcionLarga)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto *raton = static_cast<QMouseEvent *>(event);
        // Only with no button held, so dragging over the rows opens no box.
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
        // The box covers its row, so a left release on it selects that row; the bound against
        // cuenta drops a row from a list that has since changed.
        if (!enLista && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
            ElementoBajoCursor >= 0 && ElementoBajoCursor < cuenta())
            ponerFila(ElementoBajoCursor);
        return false;
    default:
        return false;
    }
}

}  // namespace kv
