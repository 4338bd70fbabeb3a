// Acting on the selected game: its description, its deletion, its own parameters, the list's
// pop-up menu and the box that shows an entry too wide for the list.
#include "ui/portada/portada.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"
#include "core/launch/visores.h"
#include "core/modulo.h"
#include "core/platform/desktop.h"
#include "core/roms/acciones.h"
#include "ui/dialogs/caja.h"
#include "ui/skin/skin.h"

#include <QApplication>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The light yellow of the long-description box (colour value &H00C0FFFF).
constexpr QRgb kAmarilloClaro = qRgb(255, 255, 192);

}  // namespace

std::optional<QString> Portada::pedirTexto(Texto titulo, Texto texto, const QString &valor)
{
    Modulo &m = modulo_;
    Caja caja(m, this);
    caja.setWindowTitle(m.textos[titulo]);
    caja.disponer(Caja::Disposicion::Entrada, m.textos[texto], m.textos[Texto::TXT_Aceptar],
                  m.textos[Texto::TXT_Volver], valor);
    caja.exec();
    QCoreApplication::processEvents();
    if (m.Cancelado == 1 || m.RespuestaCaja == valor)
        return std::nullopt;
    return m.RespuestaCaja;
}

bool Portada::puedeGuardarse(const QString &clave, const QString &texto)
{
    const std::optional<Texto> motivo = motivoNoGuardable(clave, texto);
    if (motivo)
        avisar(Texto::Msg_NoGuardable0, *motivo);
    return !motivo;
}

void Portada::Describir()
{
    Modulo &m = modulo_;
    const std::optional<EntradaJuego> juego = juegoSeleccionado();
    const std::optional<Emulador> emulador = emuladorMostrado();
    if (m.catalogo.NumSistemas() == 0 || m.NumeroRoms == 0 || !juego || !emulador)
        return;
    const QChar tipo = emulador->tipo.digito();
    const QString clave = juego->descrita() ? juego->nombre : claveRegistro(juego->archivo, tipo);
    if (!puedeGuardarse(clave, {}))
        return;
    const std::optional<QString> nueva =
        pedirTexto(Texto::Msg_Descripcion0, Texto::Msg_Descripcion1, juego->texto);
    if (!nueva || !puedeGuardarse(clave, *nueva))
        return;
    const Status hecho = GrabarDescripcion(m.carpetaPrograma, Combo1->currentText(), juego->texto,
                                           juego->nombre, *nueva, tipo);
    if (!hecho.ok()) {
        informar(tituloPrograma(), QString::number(hecho.failure().number),
                 m.carpetaPrograma + kSep + kArchivoRoms);
        return;
    }
    IMGDescripcionLarga->hide();
    Llena_Lista();
    Lista1->setFocus();
}

void Portada::Borrar()
{
    Modulo &m = modulo_;
    const std::optional<EntradaJuego> juego = juegoSeleccionado();
    const std::optional<Emulador> emulador = emuladorMostrado();
    if (m.catalogo.NumSistemas() == 0 || !juego || juego->texto.isEmpty() || !emulador)
        return;
    const std::optional<QByteArray> ruta = rutaJuego(*juego, emulador->ROM);
    if (!ruta) {
        informar(m.textos[Texto::Msg_NoPapelera0], m.textos[Texto::Msg_NoPapelera1],
                 emulador->ROM + juego->archivo);
        return;
    }
    // A game already gone from the disk needs no question: the list just catches up.
    if (existsNoFollow(*ruta)) {
        if (!confirmar(Texto::Msg_BorrarROM0, Texto::Msg_BorrarROM1, juego->archivo))
            return;
        if (const Status movido = moveToTrash(*ruta); !movido.ok()) {
            informar(m.textos[Texto::Msg_NoPapelera0], m.textos[Texto::Msg_NoPapelera1],
                     movido.failure().detail);
            return;
        }
    }
    IMGDescripcionLarga->hide();
    Llena_Lista();
    Lista1->setFocus();
}

void Portada::Parametros()
{
    Modulo &m = modulo_;
    const std::optional<EntradaJuego> juego = juegoSeleccionado();
    if (!juego || juego->texto.isEmpty() || !emuladorMostrado())
        return;
    const QString clave = claveParametros(*juego);
    if (!puedeGuardarse(clave, {}))
        return;
    const QString sistema = Combo1->currentText();
    const QString emulador = Combo2->currentText();
    const Result<QStringList> lineas = leerArchivoRoms(m.carpetaPrograma);
    if (!lineas.ok()) {
        informar(tituloPrograma(), QString::number(lineas.failure().number),
                 m.carpetaPrograma + kSep + kArchivoRoms);
        return;
    }
    const QString anteriores = LeerParametrosEmulador(lineas.value(), clave, sistema, emulador);
    const std::optional<QString> nuevos =
        pedirTexto(Texto::Msg_Parametros0, Texto::Msg_Parametros1, anteriores);
    if (!nuevos || !puedeGuardarse(clave, *nuevos))
        return;
    if (const Status hecho =
            GrabarParametros(m.carpetaPrograma, clave, sistema, emulador, anteriores, *nuevos);
        !hecho.ok())
        informar(tituloPrograma(), QString::number(hecho.failure().number),
                 m.carpetaPrograma + kSep + kArchivoRoms);
}

void Portada::abrirMenuLista(const QPoint &global)
{
    // The menu acts on the selected game, so without one there is nothing to offer.
    if (Lista1->currentItem() && !Lista1->currentItem()->text().isEmpty())
        MenuLista->popup(global);
}

void Portada::mostrarDescripcionLarga(const QPoint &enLista)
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
    const int arriba = Lista1->viewport()->mapTo(this, Lista1->visualItemRect(item).topLeft()).y();
    IMGDescripcionLarga->setGeometry(Lista1->x() + twips(50), arriba + twips(20), ancho + twips(50),
                                     medida.height() + twips(50));
    IMGDescripcionLarga->setText(item->text());
    IMGDescripcionLarga->raise();
    IMGDescripcionLarga->show();
}

bool Portada::ratonLista(QObject *objeto, QEvent *event)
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
            abrirMenuLista(raton->globalPosition().toPoint());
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

void Portada::mouseMoveEvent(QMouseEvent *event)
{
    IMGDescripcionLarga->hide();
    QWidget::mouseMoveEvent(event);
}

void Portada::prepararAcciones()
{
    auto *caja = new QLabel(this);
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
    setMouseTracking(true);
    Lista1->viewport()->setMouseTracking(true);
    Lista1->viewport()->installEventFilter(this);

    connect(BotonA2, &BotonImagen::soltado, this, &Portada::Describir);
    connect(BotonB2, &BotonImagen::soltado, this, &Portada::Borrar);
    connect(Menu_Describir, &QAction::triggered, this, &Portada::Describir);
    connect(Menu_Borrar, &QAction::triggered, this, &Portada::Borrar);
    connect(Menu_Parametros, &QAction::triggered, this, &Portada::Parametros);

    connect(BotonC2, &BotonImagen::soltado, this, [this] { buscarVisor(TipoVisor::Ayuda); });
    connect(BotonD2, &BotonImagen::soltado, this, [this] { buscarVisor(TipoVisor::Configuracion); });
    connect(FlechaE2, &BotonImagen::presionado, Lista1, [this] { Lista1->setFocus(); });
    connect(FlechaE2, &BotonImagen::soltado, this, &Portada::cerrarVisor);
    connect(Edit2, &BotonImagen::soltado, this, [this] {
        if (const Status s = editInTerminal(archivoVisor_); !s.ok())
            noArranca(s.failure());
    });
    connect(BlocDeNotas2, &BotonImagen::soltado, this, [this] {
        if (const Status s = openWithDesktop(archivoVisor_); !s.ok())
            noArranca(s.failure());
    });
    connect(E1, &BotonImagen::soltado, this, &Portada::abrirCarpetaEmulador);
    connect(D1, &BotonImagen::soltado, this, &Portada::abrirTerminal);
    connect(Boton5b, &BotonImagen::soltado, this, [this] { abrirTextoPrograma(u"Kaveli.txt"_s); });
    connect(Boton6b, &BotonImagen::soltado, this, [this] { abrirTextoPrograma(u"Kaveli.faq"_s); });
    connect(WEB1, &EnlaceImagen::soltado, this, [this] { abrirWeb(true); });
    connect(WEB2, &EnlaceImagen::soltado, this, [this] { abrirWeb(false); });
}

}  // namespace kv
