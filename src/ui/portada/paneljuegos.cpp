#include "ui/portada/paneljuegos.h"

#include "core/settings/textos.h"
#include "ui/portada/roles.h"
#include "ui/skin/controles.h"
#include "ui/skin/skin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// What each list entry keeps beside its text.
constexpr int kRolArchivo = Qt::UserRole;
constexpr int kRolNombre = Qt::UserRole + 1;
constexpr int kRolNativo = Qt::UserRole + 2;

// The file an entry was made from, kept beside its text only where the two differ.
QString archivoDe(const QListWidgetItem *item)
{
    const QVariant archivo = item->data(kRolArchivo);
    return archivo.isValid() ? archivo.toString() : item->text();
}

// The entries' positions in the order the list shows them: by text ignoring case, entries of
// equal text as found. Each text is folded once, as a compare ignoring case folds both texts
// again at every step of the sort, which on 40,000 descriptions sharing their first words
// costs more than the scan; the folded texts are gone before the list's items are made.
QList<qsizetype> ordenAlfabetico(const QList<EntradaJuego> &entradas)
{
    QList<std::pair<QString, qsizetype>> orden;
    orden.reserve(entradas.size());
    for (qsizetype i = 0; i < entradas.size(); ++i)
        orden.append({entradas.at(i).texto.toCaseFolded(), i});
    std::stable_sort(orden.begin(), orden.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<qsizetype> filas;
    filas.reserve(orden.size());
    for (const auto &[clave, i] : orden)
        filas.append(i);
    return filas;
}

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
    connect(Lista1, &QListWidget::currentRowChanged, this, &PanelJuegos::seleccionCambiada);
    connect(Menu_Describir, &QAction::triggered, this, &PanelJuegos::describir);
    connect(Menu_Borrar, &QAction::triggered, this, &PanelJuegos::borrar);
    connect(Menu_Parametros, &QAction::triggered, this, &PanelJuegos::parametros);
}

void PanelJuegos::crearControles(RolesControles &roles)
{
    TXT_InfoRoms = etiquetaBoton(this, u"TXT_InfoRoms"_s, {0, 0, 168, 14}, QString());
    TXT_InfoRoms->setWordWrap(false);
    TXT_InfoRoms->setAlignment(Qt::AlignCenter);

    Lista1 =
        roles.anotar(new QListWidget(this), RolesControles::ParaEnEscaneo | RolesControles::ParaEnBaseDatos);
    Lista1->setObjectName(u"Lista1"_s);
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

void PanelJuegos::llenar(const ResultadoLista &resultado)
{
    NumeroRoms_ = resultado.NumeroRoms;
    NumeroDirectorios_ = resultado.NumeroDirectorios;
    const QList<EntradaJuego> &entradas = resultado.entradas;
    const QList<qsizetype> filas = ordenAlfabetico(entradas);
    QStringList textos;
    textos.reserve(filas.size());
    for (const qsizetype i : filas)
        textos.append(entradas.at(i).texto);
    // One insertion for the whole list: item by item, every row told the view and the
    // selection it had grown, which cost more than reading the folder.
    const int primera = Lista1->count();
    Lista1->addItems(textos);
    // The roles below are never shown, so the view need not hear of each one.
    const QSignalBlocker callado(Lista1->model());
    for (qsizetype fila = 0; fila < filas.size(); ++fila) {
        const EntradaJuego &e = entradas.at(filas.at(fila));
        QListWidgetItem *item = Lista1->item(primera + int(fila));
        // Most entries show their file's own name: the text says it, at no cost per game.
        if (e.archivo != e.texto)
            item->setData(kRolArchivo, e.archivo);
        if (e.descrita())
            item->setData(kRolNombre, e.nombre);
        if (!e.nativo.isEmpty())
            item->setData(kRolNativo, e.nativo);
    }
}

void PanelJuegos::vaciar()
{
    NumeroRoms_ = 0;
    NumeroDirectorios_ = 0;
    ocultarDescripcionLarga();
    Lista1->clear();
}

int PanelJuegos::cuenta() const
{
    return Lista1->count();
}

std::optional<EntradaJuego> PanelJuegos::seleccionado() const
{
    const QListWidgetItem *item = Lista1->currentItem();
    if (!item)
        return std::nullopt;
    return EntradaJuego{item->text(), archivoDe(item), item->data(kRolNombre).toString(),
                        item->data(kRolNativo).toByteArray()};
}

void PanelJuegos::seleccionar(const std::optional<QString> &archivo)
{
    int fila = 0;
    if (archivo) {
        // By the file, not the text: two games may show the same description.
        fila = -1;
        for (int i = 0; i < Lista1->count() && fila < 0; ++i) {
            if (archivoDe(Lista1->item(i)) == *archivo)
                fila = i;
        }
    }
    Lista1->setCurrentRow(fila);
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
        buscarTecleado(busqueda_.borrar(textosLista()));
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
    buscarTecleado(busqueda_.teclear(texto, textosLista()));
    return true;
}

QStringList PanelJuegos::textosLista() const
{
    QStringList textos;
    textos.reserve(Lista1->count());
    for (int i = 0; i < Lista1->count(); ++i)
        textos.append(Lista1->item(i)->text());
    return textos;
}

void PanelJuegos::buscarTecleado(int fila)
{
    const QString texto = busqueda_.texto();
    if (texto.isEmpty()) {
        terminarBusqueda();
        return;
    }
    if (fila >= 0) {
        Lista1->setCurrentRow(fila);
        // In the middle of the list, clear of the text shown at its foot.
        Lista1->scrollToItem(Lista1->currentItem(), QAbstractItemView::PositionAtCenter);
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
    if (Lista1->currentItem() && !Lista1->currentItem()->text().isEmpty())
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
    const QListWidgetItem *item = Lista1->item(ElementoBajoCursor);
    const QFontMetrics medida(Lista1->font());
    const int ancho = medida.horizontalAdvance(item->text());
    if (ancho <= Lista1->width()) {
        IMGDescripcionLarga->hide();
        return;
    }
    // Over the entry itself, running past the list's right edge.
    QWidget *ventana = IMGDescripcionLarga->parentWidget();
    const QPoint esquina = Lista1->viewport()->mapTo(ventana, Lista1->visualItemRect(item).topLeft());
    const int izquierda = Lista1->mapTo(ventana, QPoint(0, 0)).x();
    IMGDescripcionLarga->setGeometry(izquierda + twips(50), esquina.y() + twips(20), ancho + twips(50),
                                     medida.height() + twips(50));
    IMGDescripcionLarga->setText(item->text());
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
            ElementoBajoCursor >= 0 && ElementoBajoCursor < Lista1->count())
            Lista1->setCurrentRow(ElementoBajoCursor);
        return false;
    default:
        return false;
    }
}

}  // namespace kv
