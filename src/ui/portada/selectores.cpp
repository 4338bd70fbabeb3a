#include "ui/portada/selectores.h"

#include "core/modulo.h"
#include "core/platform/desktop.h"
#include "ui/dialogs/caja.h"
#include "ui/portada/roles.h"
#include "ui/skin/ventana.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// What an entry of a pop-up takes beside its text: the padding on both sides.
constexpr int kMargenEntrada = 12;

void llenarCombo(QComboBox *combo, const QList<EntradaCombo> &entradas)
{
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const EntradaCombo &e : entradas)
        combo->addItem(e.nombre, e.valor);
    combo->setCurrentIndex(-1);
    // The pop-up opens at least as wide as its longest entry, past the narrow drop-down.
    QAbstractItemView *vista = combo->view();
    int ancho = 0;
    for (const EntradaCombo &e : entradas)
        ancho = std::max(ancho, vista->fontMetrics().horizontalAdvance(e.nombre));
    vista->setMinimumWidth(ancho + 2 * vista->frameWidth() +
                           vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + kMargenEntrada);
}

void pasar(QComboBox *combo, int paso)
{
    const int indice = combo->currentIndex() + paso;
    if (indice >= 0 && indice < combo->count())
        combo->setCurrentIndex(indice);
}

}  // namespace

Selectores::Selectores(Modulo &modulo, RolesControles &roles, QWidget *portada)
    : QWidget(portada), modulo_(modulo)
{
    setObjectName(u"Selectores"_s);
    setGeometry(8, 42, 174, 46);
    crearControles(roles);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Selectores::sistemaElegido);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &Selectores::emuladorElegido);
    connect(Menos2a, &BotonImagen::soltado, this, &Selectores::quitarSistema);
    connect(Menos2b, &BotonImagen::presionado, Combo2, [this] { Combo2->setFocus(); });
    connect(Menos2b, &BotonImagen::soltado, this, &Selectores::quitarEmulador);
    connect(WEB1, &EnlaceImagen::soltado, this, [this] { abrirWeb(true); });
    connect(WEB2, &EnlaceImagen::soltado, this, [this] { abrirWeb(false); });
}

void Selectores::crearControles(RolesControles &roles)
{
    using R = RolesControles;
    Combo1 = roles.anotar(new QComboBox(this), R::ParaEnEscaneo);
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->setGeometry(0, 0, 90, 20);
    Combo2 = roles.anotar(new QComboBox(this), R::ParaEnEscaneo);
    Combo2->setObjectName(u"Combo2"_s);
    Combo2->setGeometry(0, 24, 90, 20);
    Menos2a = roles.anotar(botonImagen(this, u"Menos2a"_s, u"menos"_s, 92, 0),
                           R::ParaEnEscaneo | R::ParaEnBaseDatos);
    Menos2b = roles.anotar(botonImagen(this, u"Menos2b"_s, u"menos"_s, 92, 24),
                           R::ParaEnEscaneo | R::ParaEnBaseDatos);
    WEB1 = roles.anotar(enlaceImagen(this, u"WEB1"_s, u"web1"_s, u"ROMS"_s, 114, 0), R::ParaEnEscaneo);
    WEB2 = roles.anotar(enlaceImagen(this, u"WEB2"_s, u"web2"_s, u"WEB"_s, 114, 24), R::ParaEnEscaneo);
    for (QWidget *w : {static_cast<QWidget *>(Combo1), static_cast<QWidget *>(Combo2)})
        w->installEventFilter(this);
}

void Selectores::aplicar(const Seleccion::Plan &plan, const Catalogo &tablas)
{
    using Combos = Seleccion::Plan::Combos;
    if (plan.combos == Combos::Ninguno)
        return;
    const QSignalBlocker sistemas(Combo1);
    const QSignalBlocker emuladores(Combo2);
    if (plan.combos == Combos::Todos) {
        llenarCombo(Combo1, entradasSistemas(tablas));
        Combo1->setCurrentIndex(plan.sistema);
    }
    llenarCombo(Combo2, sistema() < 0 ? QList<EntradaCombo>() : entradasEmuladores(tablas, sistema()));
    Combo2->setCurrentIndex(plan.emulador);
    if (plan.combos == Combos::Todos)
        Q_EMIT cargados();
}

int Selectores::sistema() const
{
    return Combo1->currentIndex() < 0 ? -1 : Combo1->currentData().toInt();
}

int Selectores::emulador() const
{
    return Combo2->currentIndex() < 0 ? -1 : Combo2->currentData().toInt() + 1;
}

std::optional<Emulador> Selectores::emuladorMostrado() const
{
    const int s = sistema();
    const int e = emulador();
    if (s < 0 || e < 0)
        return std::nullopt;
    return modulo_.catalogo.emulador(s, e);
}

QString Selectores::nombreSistema() const
{
    return Combo1->currentText();
}

QString Selectores::nombreEmulador() const
{
    return Combo2->currentText();
}

int Selectores::numSistemas() const
{
    return Combo1->count();
}

int Selectores::numEmuladores() const
{
    return Combo2->count();
}

void Selectores::pasarSistema(int paso)
{
    pasar(Combo1, paso);
}

void Selectores::pasarEmulador(int paso)
{
    pasar(Combo2, paso);
}

void Selectores::enfocarSistema()
{
    Combo1->setFocus();
}

void Selectores::enfocarEmulador()
{
    Combo2->setFocus();
}

void Selectores::encadenarTeclado(QWidget *antes, QWidget *despues)
{
    ordenTabulador({antes, Menos2a, WEB1, Menos2b, WEB2, Combo1, Combo2, despues});
}

bool Selectores::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Q_EMIT intro();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Selectores::abrirWeb(bool deSistema)
{
    const Modulo &m = modulo_;
    const int s = sistema();
    const std::optional<Emulador> e = emuladorMostrado();
    if (deSistema ? s < 0 : !e)
        return;
    const std::optional<QString> direccion = webAddress(deSistema ? m.catalogo.sistema(s).WEB1 : e->WEB2);
    if (!direccion) {
        (void)preguntar(this, m.textos, Caja::Disposicion::AvisoAceptar,
                        deSistema ? Texto::Msg_SisNoWeb0 : Texto::Msg_EmuNoWeb0,
                        m.textos[deSistema ? Texto::Msg_SisNoWeb1 : Texto::Msg_EmuNoWeb1]);
        QCoreApplication::processEvents();
        return;
    }
    QCoreApplication::processEvents();
    if (const Status abierta = openWithDesktop(*direccion); !abierta.ok())
        noArranca(m.textos, this, abierta.failure());
}

}  // namespace kv
