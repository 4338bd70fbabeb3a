// The game list, the information line and the choices made in the drop-downs above them.
#include "ui/portada/portada.h"

#include "core/modulo.h"
#include "core/roms/infolinea.h"
#include "ui/portada/paneljuegos.h"
#include "ui/portada/selectores.h"
#include "ui/portada/television.h"
#include "ui/skin/skin.h"

#include <QApplication>
#include <QElapsedTimer>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The progress labels repaint, and the window's events come through, twenty times a second: a
// running count reads as smoothly as at every frame, and a key or a click is answered within a
// twentieth of a second. At every frame (16 ms) the repaints were a tenth of a scan of 100,000
// games.
constexpr qint64 kIntervaloProgresoMs = 50;

const QString kSinRotulo = u"-----"_s;

}  // namespace

void Portada::Llena_Lista(const std::optional<QString> &entrada)
{
    Modulo &m = modulo_;
    const std::optional<Emulador> emulador = selectores_->emuladorMostrado();
    if (!emulador) {
        m.baseRoms.vaciar();
        return;
    }

    vigia_.anotar(emulador->ROM, emulador->IMG);
    bloquearAcciones(true);
    panel_->vaciar();
    ResultadoLista resultado;
    if (m.baseRoms.cargarDeArchivo(m.carpetaPrograma, selectores_->nombreSistema()).ok()) {
        tv_->mostrarNegro();
        const PeticionLista peticion = peticionLista(*emulador);
        const QString palabra = m.textos[Texto::TXT_Directorios];
        const QLocale locale = QLocale::system();
        const auto mostrar = [&](const ProgresoLista &p) {
            tv_->ponerInfo(p.entrada);
            panel_->ponerCuenta(emulador->tipo.carpeta() ? textoInfoDirectorios(p, palabra)
                                                         : textoInfoRoms(p, locale));
        };
        tv_->colorearInfo(QColor(kRojoOscuro));
        QElapsedTimer reloj;
        reloj.start();
        resultado = escanearRoms(peticion, m.baseRoms, [&](const ProgresoLista &p) {
            if (reloj.elapsed() < kIntervaloProgresoMs)
                return;
            reloj.restart();
            mostrar(p);
            QCoreApplication::processEvents();
        });
        if (!resultado.entradas.isEmpty())
            mostrar(resultado.ultimo);
        else if (emulador->tipo.carpeta())
            panel_->ponerCuenta(textoInfoDirectorios(resultado.ultimo, palabra));
        panel_->llenar(std::move(resultado), selectores_->nombreSistema());
        if (panel_->cuenta() > 0)
            panel_->seleccionar(entrada);
    }
    tv_->colorearInfo(Qt::black);
    bloquearAcciones(false);
    if (panel_->numeroRoms() == 0)
        panel_->ponerCuenta(kInfoRomsVacio);
}

PeticionLista Portada::peticionLista(const Emulador &emulador) const
{
    PeticionLista peticion{
        emulador.tipo, emulador.ROM, modulo_.catalogo.patrones(selectores_->sistema()), {}};
    for (const QString &filtro : modulo_.configuracion.FiltrosDirectorios.mid(0, 11))
        peticion.filtros.append(filtro.toUpper());
    return peticion;
}

void Portada::refrescarLista()
{
    // Not while a list fills: its keys come through between names.
    if (listando_)
        return;
    const EntradaJuego *antes = panel_->seleccionado();
    aplicar(modulo_.seleccion.refrescar(antes ? std::optional(antes->archivo) : std::nullopt),
            modulo_.catalogo);
}

void Portada::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refrescarSiCambio();
}

void Portada::refrescarSiCambio()
{
    const std::optional<Emulador> emulador = selectores_->emuladorMostrado();
    // Not in the database mode, nor while a list fills or a game runs.
    if (!emulador || modulo_.seleccion.modoBaseDatos() || listando_ || jugando_)
        return;
    const VigiaCarpetas::Cambios cambios = vigia_.comprobar(emulador->ROM, emulador->IMG);
    if (cambios.roms)
        refrescarLista();
    else if (cambios.capturas)
        clicLista();
}

void Portada::bloquearAcciones(bool bloquear)
{
    listando_ = bloquear;
    if (bloquear)
        focoAntesDeBloquear_ = focusWidget();
    roles_.habilitar(RolesControles::ParaEnEscaneo, !bloquear);
    // A disabled control gives the keyboard away; it comes back where it was.
    if (!bloquear && focoAntesDeBloquear_ && focoAntesDeBloquear_->isEnabled() &&
        focoAntesDeBloquear_->isVisible())
        focoAntesDeBloquear_->setFocus();
    tv_->bloquear(bloquear);
    if (bloquear)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Portada::LLena_INFO()
{
    const EntradaJuego *juego = panel_->seleccionado();
    const std::optional<Emulador> emulador = selectores_->emuladorMostrado();
    if (!juego || !emulador)
        return;
    if (const std::optional<QString> linea =
            LineaInfo(*juego, emulador->tipo, emulador->ROM, QLocale::system()))
        tv_->ponerInfo(*linea);
}

void Portada::clicLista()
{
    LLena_INFO();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const EntradaJuego *juego = panel_->seleccionado();
    const std::optional<Emulador> emulador = selectores_->emuladorMostrado();
    if (juego && emulador)
        tv_->mostrarCaptura(tv_->quiereCaptura()
                                ? capturas_.buscar(emulador->IMG, nombreCaptura(*juego, emulador->tipo))
                                : QString());
    else
        tv_->mostrarNegro();
    QApplication::restoreOverrideCursor();
}

void Portada::clicSistema()
{
    Modulo &m = modulo_;
    panel_->ocultarDescripcionLarga();
    // Another system's games: the words typed were for the list of before.
    panel_->quitarFiltro();
    if (selectores_->sistema() < 0)
        return;
    if (!m.seleccion.modoBaseDatos() && !panel_->seleccionado())
        tv_->ponerInfo(m.textos[Texto::TXT_NingunaROM]);
    aplicar(m.seleccion.sistemaElegido(m.catalogo, selectores_->sistema()), m.catalogo);
    if (selectores_->numEmuladores() == Catalogo::kSlots - 1)
        return;
    if (m.seleccion.modoBaseDatos() && selectores_->emulador() >= 0)
        panel_->ponerCuenta(u"..."_s);
    selectores_->enfocarSistema();
}

void Portada::clicEmulador()
{
    Modulo &m = modulo_;
    // The entry under the pointer, and the words typed, belong to the list of before.
    panel_->ocultarDescripcionLarga();
    panel_->quitarFiltro();
    if (m.seleccion.modoBaseDatos()) {
        rotular();
        panel_->ponerCuenta(u"..."_s);
        return;
    }
    aplicar(m.seleccion.emuladorElegido(m.catalogo, selectores_->sistema(), selectores_->emulador()),
            m.catalogo);
}

void Portada::aplicar(const Seleccion::Plan &plan, const Catalogo &tablas)
{
    Modulo &m = modulo_;
    selectores_->aplicar(plan, tablas);
    rotular();
    if (plan.reseleccionar)
        clicLista();
    switch (plan.lista) {
    case Seleccion::Relleno::Ninguno:
        return;
    case Seleccion::Relleno::SinEmulador:
        vaciarLista();
        return;
    case Seleccion::Relleno::Mismo:
        if (!panel_->seleccionado())
            panel_->ponerCuenta(kInfoRomsVacio);
        return;
    case Seleccion::Relleno::Forzado:
    case Seleccion::Relleno::Nuevo:
        break;
    }
    QCoreApplication::processEvents();
    Llena_Lista(plan.entrada);
    if (plan.primeraSiFalta && !panel_->seleccionado() && panel_->cuenta() > 0)
        panel_->seleccionar(std::nullopt);
    if (plan.lista == Seleccion::Relleno::Nuevo) {
        selectores_->enfocarEmulador();
        if (panel_->numeroRoms() == 0)
            tv_->ponerInfo(m.textos[Texto::TXT_NingunaROM]);
    }
}

bool Portada::puedeAbrirVentanas() const
{
    return !listando_ && !modulo_.seleccion.modoBaseDatos();
}

void Portada::rotular()
{
    // The caption stays as it was while the drop-downs browse the master database.
    if (const std::optional<Emulador> emulador = selectores_->emuladorMostrado(); !emulador)
        TXT_Boton->setText(kSinRotulo);
    else if (!modulo_.seleccion.modoBaseDatos())
        ponerRotuloBoton(emulador->tipo);
}

void Portada::vaciarLista()
{
    Modulo &m = modulo_;
    panel_->vaciar();
    panel_->ponerCuenta(m.textos[Texto::TXT_EmuNoSelec]);
    TXT_Boton->setText(kSinRotulo);
    if (!m.seleccion.modoBaseDatos())
        tv_->ponerInfo(m.textos[Texto::TXT_NingunaROM]);
    tv_->mostrarNegro();
}

void Portada::trasQuitar(bool sistema)
{
    Modulo &m = modulo_;
    // Clearing the list also forgets the removed emulator's folder, so that the one chosen next
    // lists its games even when it shares that folder.
    vaciarLista();
    const Catalogo &tablas = cargarTablas(false);
    aplicar(sistema ? m.seleccion.sistemaQuitado(tablas, m.configuracion)
                    : m.seleccion.emuladorQuitado(tablas, m.configuracion),
            tablas);
    if (sistema ? selectores_->sistema() < 0 : selectores_->emulador() < 0)
        panel_->ponerCuenta(kInfoRomsVacio);
    if (sistema)
        selectores_->enfocarSistema();
    else
        selectores_->enfocarEmulador();
}

const Catalogo &Portada::cargarTablas(bool maestra)
{
    // A failure leaves what was loaded before it and fills no drop-down, without a message.
    static const Catalogo kNinguna;
    Modulo &m = modulo_;
    return m.catalogo.cargarArchivo(m.carpetaPrograma, maestra).ok() ? m.catalogo : kNinguna;
}

void Portada::ponerRotuloBoton(TipoEmulador tipo)
{
    if (const std::optional<Texto> rotulo = Seleccion::rotuloBoton(tipo))
        TXT_Boton->setText(modulo_.textos[*rotulo]);
}

}  // namespace kv
