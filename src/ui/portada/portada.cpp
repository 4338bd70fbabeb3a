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

// Built in this order, so that each part stands above those built before it: the viewer last.
void Portada::crearControles()
{
    using R = RolesControles;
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
    panel_ = roles_.anotar(new PanelJuegos(roles_, this), R::OcultoPorVisor);
    tv_ = roles_.anotar(new Television(this), R::OcultoPorVisor);
    acciones_ = new Acciones(modulo_, *selectores_, *panel_, this);

    // The buttons' rows: what is done with the selected game, then the program's own windows.
    const auto boton = [this](const QString &nombre, const QString &imagen, int x, int y, int roles) {
        return roles_.anotar(botonImagen(this, nombre, imagen, x, y), roles);
    };
    const auto rotulo = [this](Texto texto, const QString &nombre, const QRect &donde, int roles) {
        QLabel *label = roles_.anotar(etiquetaBoton(this, nombre, donde, QString()), roles);
        rotulos_.append({label, texto});
        return label;
    };
    // Every button of the game goes away under the viewer, also those its box only covers: a
    // covered button would still take the keyboard.
    const int tapado = R::ParaEnEscaneo | R::ParaEnBaseDatos | R::OcultoPorVisor;
    BotonImagen *describir = boton(u"BotonA2"_s, u"describir"_s, 22, 251, tapado);
    rotulo(Texto::TXT_Describir, u"TXT_Describir"_s, {6, 284, 64, 26}, R::OcultoPorVisor);
    BotonImagen *borrar = boton(u"BotonB2"_s, u"borrar"_s, 86, 251, tapado);
    rotulo(Texto::TXT_Borrar, u"TXT_Borrar"_s, {70, 284, 64, 26}, R::OcultoPorVisor);
    Check1 = roles_.anotar(new QCheckBox(this), R::ParaEnEscaneo | R::OcultoPorVisor);
    Check1->setObjectName(u"Check1"_s);
    // One pixel around the 14 x 14 box for the amber ring of the focus.
    Check1->setGeometry(150, 257, 16, 16);
    roles_.anotar(etiquetaBoton(this, u"TXT_dB"_s, {138, 284, 40, 14}, u"DB"_s), R::OcultoPorVisor);
    BotonImagen *ayuda = boton(u"BotonC2"_s, u"verayuda"_s, 198, 251, tapado);
    rotulo(Texto::TXT_VerAyuda, u"TXT_VerAyuda"_s, {182, 284, 64, 26}, R::OcultoPorVisor);
    BotonImagen *config = boton(u"BotonD2"_s, u"verconfig"_s, 262, 251, tapado);
    rotulo(Texto::TXT_VerConfig, u"TXT_VerConfig"_s, {246, 284, 64, 26}, R::OcultoPorVisor);
    BotonImagen *carpeta = boton(u"E1"_s, u"carpeta"_s, 316, 254, tapado);
    BotonImagen *terminal = boton(u"D1"_s, u"terminal"_s, 316, 280, tapado);
    BotonImagen *jugar = boton(u"JugarB1"_s, u"jugar"_s, 350, 250, tapado);
    TXT_Boton =
        roles_.anotar(etiquetaBoton(this, u"TXT_Boton"_s, {338, 292, 68, 16}, u"-----"_s), R::OcultoPorVisor);
    QFont bold = fuenteEtiqueta();
    bold.setBold(true);
    TXT_Boton->setFont(bold);

    const int programa = R::ParaEnEscaneo | R::ParaEnBaseDatos | R::OcultoPorVisor;
    BotonImagen *configurar = boton(u"Boton1b"_s, u"boton1"_s, 28, 318, programa);
    rotulo(Texto::TXT_Configurar, u"TXT_Configurar"_s, {6, 351, 76, 26}, R::OcultoPorVisor);
    BotonImagen *opciones = boton(u"Boton2b"_s, u"boton2"_s, 104, 318, programa);
    rotulo(Texto::TXT_Opciones, u"TXT_Opciones"_s, {82, 351, 76, 26}, R::OcultoPorVisor);
    BotonImagen *utilidades = boton(u"Boton3b"_s, u"boton3"_s, 176, 318, programa);
    rotulo(Texto::TXT_Utilidades, u"TXT_Utilidades"_s, {162, 351, 61, 26}, R::OcultoPorVisor);
    BotonImagen *acercaDe = boton(u"Boton4b"_s, u"boton4"_s, 237, 318, programa);
    rotulo(Texto::TXT_AcercaDe, u"TXT_AcercaDe"_s, {223, 351, 61, 26}, R::OcultoPorVisor);
    BotonImagen *guia = boton(u"Boton5b"_s, u"boton5"_s, 301, 318, programa);
    rotulo(Texto::TXT_Ayuda, u"TXT_Ayuda"_s, {288, 351, 58, 26}, R::OcultoPorVisor);
    BotonImagen *faq = boton(u"Boton6b"_s, u"boton6"_s, 359, 318, programa);
    roles_.anotar(etiquetaBoton(this, u"TXT_FAQ"_s, {346, 351, 59, 26}, u"FAQ"_s), R::OcultoPorVisor);

    visor_ = new Visor(modulo_.textos, this);

    // The keyboard's way: the drop-downs lead to the games, the list to the buttons in reading
    // order, and the exit arrow to the small buttons beside the drop-downs and back to them.
    ordenTabulador({panel_, describir, borrar, Check1, ayuda, config, carpeta, terminal, jugar, configurar,
                    opciones, utilidades, acercaDe, guia, faq, Flecha2});
    selectores_->encadenarTeclado(Flecha2, panel_);

    // Pressing a button hands the keyboard to the game list, so that Enter still launches.
    for (const BotonImagen *b :
         {describir, borrar, ayuda, config, jugar, configurar, opciones, utilidades, acercaDe, guia, faq})
        connect(b, &BotonImagen::presionado, panel_, &PanelJuegos::enfocar);
    connect(describir, &BotonImagen::soltado, acciones_, &Acciones::Describir);
    connect(borrar, &BotonImagen::soltado, acciones_, &Acciones::Borrar);
    connect(ayuda, &BotonImagen::soltado, this, [this] {
        if (const std::optional<Emulador> e = selectores_->emuladorMostrado())
            visor_->buscar(TipoVisor::Ayuda, e->EXE);
    });
    connect(config, &BotonImagen::soltado, this, [this] {
        if (const std::optional<Emulador> e = selectores_->emuladorMostrado())
            visor_->buscar(TipoVisor::Configuracion, e->EXE);
    });
    connect(carpeta, &BotonImagen::soltado, this, [this] {
        if (const std::optional<Emulador> e = selectores_->emuladorMostrado())
            abrirCarpeta(this, modulo_.textos, carpetaEmulador(e->EXE), esperaEmulador());
    });
    connect(terminal, &BotonImagen::soltado, this, [this] {
        if (const std::optional<Emulador> e = selectores_->emuladorMostrado())
            abrirTerminal(this, modulo_.textos, carpetaEmulador(e->EXE));
    });
    connect(jugar, &BotonImagen::soltado, this, [this] {
        QCoreApplication::processEvents();
        Jugar();
    });
    connect(configurar, &BotonImagen::soltado, this, &Portada::abrirConfiguracion);
    connect(opciones, &BotonImagen::soltado, this, &Portada::abrirOpciones);
    connect(utilidades, &BotonImagen::soltado, this, &Portada::abrirUtilidades);
    connect(acercaDe, &BotonImagen::soltado, this, [this] {
        AcercaDe acercaDe(modulo_.carpetaPrograma, modulo_.textos, modulo_.textos[Texto::TXT_AcercaDe], this);
        acercaDe.exec();
    });
    connect(guia, &BotonImagen::soltado, this, [this] { abrirTextoPrograma(u"Kaveli.txt"_s); });
    connect(faq, &BotonImagen::soltado, this, [this] { abrirTextoPrograma(u"Kaveli.faq"_s); });
}

void Portada::conectar()
{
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
    connect(Check1, &QCheckBox::clicked, this, &Portada::clicBaseDatos);
    connect(Flecha2, &BotonImagen::presionado, panel_, [this] {
        panel_->desbloquear();
        panel_->enfocar();
    });
    connect(Flecha2, &BotonImagen::soltado, this, &Portada::GrabaUltimaSeleccion);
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

    // Enter on a picture or a web link launches the selected game, as it does from the list;
    // Space presses it. The viewer's own pictures take Enter as a press.
    for (BotonImagen *b : findChildren<BotonImagen *>()) {
        if (!visor_->isAncestorOf(b))
            b->installEventFilter(this);
    }
    for (EnlaceImagen *e : findChildren<EnlaceImagen *>())
        e->installEventFilter(this);
    auto *ayuda = new QShortcut(Qt::Key_F1, this);
    connect(ayuda, &QShortcut::activated, this, [this] {
        if (findChild<BotonImagen *>(u"Boton5b"_s)->isEnabled())
            abrirTextoPrograma(u"Kaveli.txt"_s);
    });
    setMouseTracking(true);
    moverVentanaConTitulo(Titulo1);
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
    if (!saliendo_ && Flecha2->isEnabled())
        GrabaUltimaSeleccion();
    event->setAccepted(saliendo_);
}

void Portada::keyPressEvent(QKeyEvent *event)
{
    // While the viewer is open the keyboard is its own: nothing starts a game or fills the
    // list behind it.
    if (visor_->isVisible())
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
