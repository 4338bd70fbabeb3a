// Building the main window and wiring its parts.
#include "ui/portada/portada.h"

#include "core/launch/lineacomando.h"
#include "core/modulo.h"
#include "core/platform/desktop.h"
#include "ui/dialogs/acercade.h"
#include "ui/dialogs/caja.h"
#include "ui/portada/acciones.h"
#include "ui/portada/herramientas.h"
#include "ui/portada/paneljuegos.h"
#include "ui/portada/selectores.h"
#include "ui/portada/tecladomando.h"
#include "ui/portada/television.h"
#include "ui/portada/visor.h"
#include "ui/skin/ventana.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace kv {

Portada::Portada(Modulo &modulo) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), modulo_(modulo)
{
    setObjectName(u"Portada"_s);
    setWindowTitle(tituloPrograma());
    setFixedSize(tamanoSkin(u"portada"_s));
    setStyleSheet(estiloListas());
    crearControles();
    conectar();
}

Portada::~Portada() = default;

namespace {

using R = RolesControles;
// Every button of the rows goes away under the viewer, also those its box only covers: a covered
// button would still take the keyboard.
constexpr int kRolesBoton = R::ParaEnEscaneo | R::ParaEnBaseDatos | R::OcultoPorVisor;

// A picture button of the two rows, whether pressing it hands the keyboard to the game list (so
// that Enter still launches), and the caption under it: a language text, a fixed text, or none.
struct FilaBoton {
    const char16_t *nombre;
    const char16_t *imagen;
    QPoint donde;
    bool enfocaLista = true;
    const char16_t *rotulo = nullptr;
    QRect dondeRotulo{};
    std::optional<Texto> texto{};
    const char16_t *fijo = u"";
};

// What is done with the selected game, then the program's own windows, in reading order.
// clang-format off
const FilaBoton kBotones[] = {
    {u"BotonA2", u"describir", {22, 251}, true, u"TXT_Describir", {6, 284, 64, 26}, Texto::TXT_Describir},
    {u"BotonB2", u"borrar", {86, 251}, true, u"TXT_Borrar", {70, 284, 64, 26}, Texto::TXT_Borrar},
    {u"BotonC2", u"verayuda", {198, 251}, true, u"TXT_VerAyuda", {182, 284, 64, 26}, Texto::TXT_VerAyuda},
    {u"BotonD2", u"verconfig", {262, 251}, true, u"TXT_VerConfig", {246, 284, 64, 26}, Texto::TXT_VerConfig},
    {u"E1", u"carpeta", {316, 254}, false},
    {u"D1", u"terminal", {316, 280}, false},
    {u"JugarB1", u"jugar", {350, 250}},
    {u"Boton1b", u"boton1", {28, 318}, true, u"TXT_Configurar", {6, 351, 76, 26}, Texto::TXT_Configurar},
    {u"Boton2b", u"boton2", {104, 318}, true, u"TXT_Opciones", {82, 351, 76, 26}, Texto::TXT_Opciones},
    {u"Boton3b", u"boton3", {176, 318}, true, u"TXT_Utilidades", {162, 351, 61, 26}, Texto::TXT_Utilidades},
    {u"Boton4b", u"boton4", {237, 318}, true, u"TXT_AcercaDe", {223, 351, 61, 26}, Texto::TXT_AcercaDe},
    {u"Boton5b", u"boton5", {301, 318}, true, u"TXT_Ayuda", {288, 351, 58, 26}, Texto::TXT_Ayuda},
    {u"Boton6b", u"boton6", {359, 318}, true, u"TXT_FAQ", {346, 351, 59, 26}, std::nullopt, u"FAQ"},
};
// clang-format on

}  // namespace

// Built in this order, so that each part stands above those built before it: the viewer last.
void Portada::crearControles()
{
    auto *titulo = new QLabel(this);
    titulo->setObjectName(u"Titulo1"_s);
    titulo->setGeometry(0, 0, 371, 36);
    titulo->setPixmap(pixmapSkin(u"titulo"_s, titulo->size(), devicePixelRatioF()));
    Titulo1 = titulo;
    Flecha2 = roles_.anotar(botonImagen(this, u"Flecha2"_s, u"flecha"_s, 375, 2),
                            R::ParaEnEscaneo | R::OcultoPorVisor);

    // The viewer's box covers the list and the picture, which go away under it so that the
    // keyboard cannot reach them; the drop-downs and the information line above it go away
    // with the buttons.
    selectores_ = roles_.anotar(new Selectores(modulo_, roles_, this), R::OcultoPorVisor);
    panel_ = roles_.anotar(new PanelJuegos(roles_, modulo_.fichas, this), R::OcultoPorVisor);
    tv_ = roles_.anotar(new Television(this), R::OcultoPorVisor);
    acciones_ = new Acciones(modulo_, *selectores_, *panel_, this);
    crearBotones();
    teclado_ = new TecladoMando(this);
}

void Portada::crearBotones()
{
    for (const FilaBoton &f : kBotones) {
        roles_.anotar(botonImagen(this, QString::fromUtf16(f.nombre), QString::fromUtf16(f.imagen),
                                  f.donde.x(), f.donde.y()),
                      kRolesBoton);
        if (!f.rotulo)
            continue;
        QLabel *rotulo = roles_.anotar(
            etiquetaBoton(this, QString::fromUtf16(f.rotulo), f.dondeRotulo, QString::fromUtf16(f.fijo)),
            R::OcultoPorVisor);
        if (f.texto)
            rotulos_.append({rotulo, *f.texto});
    }
    Check1 = roles_.anotar(new QCheckBox(this), R::ParaEnEscaneo | R::OcultoPorVisor);
    Check1->setObjectName(u"Check1"_s);
    // One pixel around the 14 x 14 box for the amber ring of the focus.
    Check1->setGeometry(150, 257, 16, 16);
    roles_.anotar(etiquetaBoton(this, u"TXT_dB"_s, {138, 284, 40, 14}, u"DB"_s), R::OcultoPorVisor);
    TXT_Boton =
        roles_.anotar(etiquetaBoton(this, u"TXT_Boton"_s, {338, 292, 68, 16}, u"-----"_s), R::OcultoPorVisor);
    QFont bold = fuenteEtiqueta();
    bold.setBold(true);
    TXT_Boton->setFont(bold);
}

BotonImagen *Portada::boton(const QString &nombre) const
{
    return findChild<BotonImagen *>(nombre, Qt::FindDirectChildrenOnly);
}

void Portada::conectarBotones()
{
    // The keyboard's way: the drop-downs lead to the games, the list to the buttons in reading
    // order, and the exit arrow to the small buttons beside the drop-downs and back to them.
    QList<QWidget *> orden{panel_};
    for (const FilaBoton &f : kBotones) {
        orden.append(boton(QString::fromUtf16(f.nombre)));
        if (orden.size() == 3)
            orden.append(Check1);
    }
    orden.append(Flecha2);
    ordenTabulador(orden);
    selectores_->encadenarTeclado(Flecha2, panel_);

    for (const FilaBoton &f : kBotones) {
        if (f.enfocaLista)
            connect(boton(QString::fromUtf16(f.nombre)), &BotonImagen::presionado, panel_,
                    &PanelJuegos::enfocar);
    }
    const auto alSoltar = [this](const QString &nombre, const std::function<void()> &accion) {
        connect(boton(nombre), &BotonImagen::soltado, this, accion);
    };
    const auto conEmulador = [this](auto &&accion) {
        return [this, accion] {
            if (const std::optional<Emulador> e = selectores_->emuladorMostrado())
                accion(*e);
        };
    };
    connect(boton(u"BotonA2"_s), &BotonImagen::soltado, acciones_, &Acciones::Describir);
    connect(boton(u"BotonB2"_s), &BotonImagen::soltado, acciones_, &Acciones::Borrar);
    alSoltar(u"BotonC2"_s,
             conEmulador([this](const Emulador &e) { visor().buscar(TipoVisor::Ayuda, e.EXE); }));
    alSoltar(u"BotonD2"_s,
             conEmulador([this](const Emulador &e) { visor().buscar(TipoVisor::Configuracion, e.EXE); }));
    alSoltar(u"E1"_s, conEmulador([this](const Emulador &e) {
                 abrirCarpeta(this, modulo_.textos, carpetaEmulador(e.EXE), esperaPrograma(u"xdg-open"_s));
             }));
    alSoltar(u"D1"_s, conEmulador([this](const Emulador &e) {
                 abrirTerminal(this, modulo_.textos, carpetaEmulador(e.EXE));
             }));
    alSoltar(u"JugarB1"_s, [this] {
        QCoreApplication::processEvents();
        Jugar();
    });
    alSoltar(u"Boton1b"_s, [this] { abrirConfiguracion(); });
    alSoltar(u"Boton2b"_s, [this] { abrirOpciones(); });
    alSoltar(u"Boton3b"_s, [this] { abrirUtilidades(); });
    alSoltar(u"Boton4b"_s, [this] {
        AcercaDe acercaDe(modulo_.carpetaPrograma, modulo_.textos, modulo_.textos[Texto::TXT_AcercaDe], this);
        acercaDe.exec();
    });
    alSoltar(u"Boton5b"_s, [this] { abrirTextoPrograma(u"Kaveli.txt"_s); });
    alSoltar(u"Boton6b"_s, [this] { abrirTextoPrograma(u"Kaveli.faq"_s); });
}

void Portada::conectar()
{
    conectarBotones();
    connect(selectores_, &Selectores::sistemaElegido, this, &Portada::clicSistema);
    connect(selectores_, &Selectores::emuladorElegido, this, &Portada::clicEmulador);
    connect(selectores_, &Selectores::quitarSistema, acciones_, &Acciones::quitarSistema);
    connect(selectores_, &Selectores::quitarEmulador, acciones_, &Acciones::quitarEmulador);
    connect(acciones_, &Acciones::quitado, this, &Portada::trasQuitar);
    connect(acciones_, &Acciones::juegosCambiados, this, [this] {
        Llena_Lista();
        panel_->enfocar();
    });
    connect(selectores_, &Selectores::intro, this, &Portada::Jugar);
    // The way to begin shows over the list while there is no system to choose.
    connect(selectores_, &Selectores::cargados, this, [this] {
        panel_->mostrarAvisoCatalogo(selectores_->numSistemas() == 0 && !modulo_.seleccion.modoBaseDatos());
    });
    connect(panel_, &PanelJuegos::seleccionCambiada, this, &Portada::clicLista);
    connect(panel_, &PanelJuegos::intro, this, &Portada::Jugar);
    connect(panel_, &PanelJuegos::describir, acciones_, &Acciones::Describir);
    connect(panel_, &PanelJuegos::borrar, acciones_, &Acciones::Borrar);
    connect(panel_, &PanelJuegos::parametros, acciones_, &Acciones::Parametros);
    connect(panel_, &PanelJuegos::favorito, this,
            [this] { enLista([this] { acciones_->alternarFavorito(); }); });
    connect(panel_, &PanelJuegos::ocultar, this, [this] { enLista([this] { acciones_->ocultar(); }); });
    connect(panel_, &PanelJuegos::siguienteVista, this,
            [this] { enLista([this] { acciones_->siguienteVista(); }); });
    connect(panel_, &PanelJuegos::alAzarPedido, this, [this] { enLista([this] { panel_->alAzar(); }); });
    connect(panel_, &PanelJuegos::filtroPedido, this, [this] { enLista([this] { panel_->abrirFiltro(); }); });
    connect(Check1, &QCheckBox::clicked, this, &Portada::clicBaseDatos);
    connect(Flecha2, &BotonImagen::presionado, panel_, [this] {
        panel_->desbloquear();
        panel_->enfocar();
    });
    connect(Flecha2, &BotonImagen::soltado, this, &Portada::GrabaUltimaSeleccion);
    // Enter on a picture or a web link launches the selected game, as it does from the list;
    // Space presses it. The viewer, made later, keeps Enter on its own pictures as a press.
    for (BotonImagen *b : findChildren<BotonImagen *>())
        b->installEventFilter(this);
    for (EnlaceImagen *e : findChildren<EnlaceImagen *>())
        e->installEventFilter(this);
    auto *ayuda = new QShortcut(Qt::Key_F1, this);
    connect(ayuda, &QShortcut::activated, this, [this] {
        if (puedeAbrirVentanas())
            abrirTextoPrograma(u"Kaveli.txt"_s);
    });
    setMouseTracking(true);
    moverVentanaConTitulo(Titulo1);
}

Visor &Portada::visor()
{
    if (visor_)
        return *visor_;
    visor_ = new Visor(modulo_.textos, this);
    visor_->colorear(modulo_.configuracion.TipoEditor == 1.0);
    connect(visor_, &Visor::abierto, this, [this] {
        ocultosPorVisor_.clear();
        for (QWidget *w : roles_.con(RolesControles::OcultoPorVisor)) {
            if (!w->isHidden()) {
                ocultosPorVisor_.append(w);
                w->hide();
            }
        }
        panel_->ocultarDescripcionLarga();
    });
    connect(visor_, &Visor::cerrado, this, [this] {
        for (QWidget *w : std::as_const(ocultosPorVisor_))
            w->show();
        ocultosPorVisor_.clear();
        panel_->enfocar();
    });
    return *visor_;
}

bool Portada::visorAbierto() const
{
    return visor_ && visor_->isVisible();
}

void Portada::enLista(const std::function<void()> &accion)
{
    if (!puedeActuarEnLista())
        return;
    accion();
    if (!panel_->seleccionado() && panel_->cuenta() == 0)
        tv_->ponerInfo(modulo_.textos[Texto::TXT_VistaVacia]);
}

bool Portada::puedeActuarEnLista() const
{
    return !listando_ && !jugando_ && !visorAbierto() && !modulo_.seleccion.modoBaseDatos() &&
           selectores_->emuladorMostrado().has_value();
}

void Portada::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!origenSkin_.isNull())
        painter.fillRect(rect(), Qt::black);
    painter.drawPixmap(origenSkin_, pixmapSkin(u"portada"_s, tamanoSkin(u"portada"_s), devicePixelRatioF()));
}

void Portada::closeEvent(QCloseEvent *event)
{
    // The window manager's close request leaves as the exit arrow does, saving the selection,
    // and only when the arrow could be pressed: not while the list fills or a game runs.
    if (!saliendo_ && !listando_ && !jugando_)
        GrabaUltimaSeleccion();
    event->setAccepted(saliendo_);
}

void Portada::keyPressEvent(QKeyEvent *event)
{
    // While the viewer is open the keyboard is its own: nothing starts a game or fills the
    // list behind it.
    if (visorAbierto())
        QWidget::keyPressEvent(event);
    else if (esIntro(event))
        Jugar();
    else if (event->key() == Qt::Key_F5)
        refrescarLista();
    else
        QWidget::keyPressEvent(event);
}

bool Portada::eventFilter(QObject *watched, QEvent *event)
{
    if (esIntro(event)) {
        Jugar();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Portada::mouseMoveEvent(QMouseEvent *event)
{
    panel_->ocultarDescripcionLarga();
    QWidget::mouseMoveEvent(event);
}

}  // namespace kv
