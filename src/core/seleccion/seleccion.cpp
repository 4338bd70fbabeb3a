/*
 * Turns window events into plans for the drop-downs and the game list without touching any
 * control. Drop-down places map to catalogue indices through entradasSistemas and
 * entradasEmuladores, an emulator entry's valor plus one being its slot. Whether a chosen emulator
 * lists anew depends on the upper-cased list keys of the last two choices, which recordarRuta
 * keeps in ultimasRutasRom_; arranque resets all state and seeds that memory with the starting
 * emulator.
 */
#include "core/seleccion/seleccion.h"

#include "core/catalogue/configurar.h"
#include "core/settings/configuracion.h"
#include "core/settings/textos.h"

#include <algorithm>

namespace kv {

namespace {

using Plan = Seleccion::Plan;

// The place of the first entry named `nombre` exactly, as a drop-down finds it; -1 for none.
int lugarDe(const QList<EntradaCombo> &entradas, const QString &nombre)
{
    const auto it = std::find_if(entradas.begin(), entradas.end(),
                                 [&](const EntradaCombo &e) { return e.nombre == nombre; });
    return it == entradas.end() ? -1 : static_cast<int>(it - entradas.begin());
}

// The system index and emulator slot that places in the drop-downs stand for.
struct Elegidos {
    int s = -1;
    int slot = -1;
};
// A system place out of range gives {-1, -1}; an emulator place out of range keeps the system with
// slot -1.
Elegidos elegidos(const Catalogo &catalogo, const Plan &plan)
{
    const QList<EntradaCombo> sistemas = entradasSistemas(catalogo);
    if (plan.sistema < 0 || plan.sistema >= sistemas.size())
        return {};
    const int s = sistemas.at(plan.sistema).valor;
    const QList<EntradaCombo> emuladores = entradasEmuladores(catalogo, s);
    if (plan.emulador < 0 || plan.emulador >= emuladores.size())
        return {s, -1};
    return {s, emuladores.at(plan.emulador).valor + 1};
}

QString claveDe(const Catalogo &catalogo, const Elegidos &e)
{
    return Seleccion::claveLista(catalogo.sistema(e.s).nombre, catalogo.emulador(e.s, e.slot));
}

}  // namespace

QString Seleccion::claveLista(const QString &sistema, const Emulador &emulador)
{
    // Two emulators of one system with the same kind digit and ROM= line give equal keys, so
    // choosing one after the other keeps the list.
    return sistema + u'\n' + emulador.tipo.digito() + u'\n' + emulador.lineaROM();
}

Plan Seleccion::enPosiciones(const Catalogo &catalogo, const Configuracion &configuracion)
{
    Plan plan;
    plan.combos = Plan::Combos::Todos;
    const QList<EntradaCombo> sistemas = entradasSistemas(catalogo);
    if (sistemas.isEmpty())
        return plan;
    // A position the drop-down lacks (a stale settings file) chooses the first system, and then
    // the saved emulator position, which belonged to another system, is not used.
    const int s = posicionValida(configuracion.UltimoSistema, static_cast<int>(sistemas.size()));
    // plan.sistema falls back to place 0 while s stays -1, which is what skips the emulator
    // lookup.
    plan.sistema = std::max(s, 0);
    if (s >= 0) {
        const QList<EntradaCombo> emuladores = entradasEmuladores(catalogo, sistemas.at(s).valor);
        plan.emulador = posicionValida(configuracion.UltimoEmulador, static_cast<int>(emuladores.size()));
    }
    return plan;
}

void Seleccion::recordarRuta(const QString &clave)
{
    if (posRutaRom_ == 2)
        posRutaRom_ = 0;
    // The pre-increment chooses the slot: from position 0 it writes slot 1, from 1 slot 2, and the
    // position then returns to 0; keys A, B, C land in slots 1, 2, 1, so the two slots hold the
    // last two keys.
    ultimasRutasRom_[++posRutaRom_] = clave.toUpper();
    if (posRutaRom_ == 2)
        posRutaRom_ = 0;
}

Seleccion::Relleno Seleccion::elegirEmulador(const QString &clave)
{
    // With the wizard's flag set, no key is recorded and every choice lists anew.
    if (listaForzada_)
        return Relleno::Forzado;
    recordarRuta(clave);
    // Equal slots mean the newest key equals the one before it: choosing the same emulator twice
    // gives Mismo, another emulator Nuevo.
    return ultimasRutasRom_[1] == ultimasRutasRom_[2] ? Relleno::Mismo : Relleno::Nuevo;
}

// Everything is first reset to its defaults, database mode and the forced-list flag included.
Plan Seleccion::arranque(const Catalogo &catalogo, const Configuracion &configuracion)
{
    *this = {};
    Plan plan = enPosiciones(catalogo, configuracion);
    if (const Elegidos e = elegidos(catalogo, plan); e.slot > 0) {
        plan.lista = Relleno::Forzado;
        // Seeding slot 1 with position 1 makes the next choice write slot 2, so choosing the
        // starting emulator again gives Mismo.
        posRutaRom_ = 1;
        ultimasRutasRom_[1] = claveDe(catalogo, e).toUpper();
    }
    return plan;
}

Plan Seleccion::sistemaElegido(const Catalogo &catalogo, int s)
{
    Plan plan;
    plan.combos = Plan::Combos::Emuladores;
    const qsizetype emuladores = entradasEmuladores(catalogo, s).size();
    // A full system's drop-down is left to the user, as it always was.
    if (emuladores == Catalogo::kSlots - 1)
        return plan;
    // A lone emulator is chosen for the user; in database mode no list is made.
    if (emuladores == 1) {
        plan.emulador = 0;
        if (!modoBaseDatos_)
            plan.lista =
                elegirEmulador(claveDe(catalogo, {s, entradasEmuladores(catalogo, s).front().valor + 1}));
        return plan;
    }
    // Choosing the emulator of before again then lists its games.
    recordarRuta(QString());
    plan.lista = Relleno::SinEmulador;
    return plan;
}

Plan Seleccion::emuladorElegido(const Catalogo &catalogo, int s, int slot)
{
    Plan plan;
    // Slot 0 or a negative system, like database mode, leaves the list alone.
    if (!modoBaseDatos_ && s >= 0 && slot > 0)
        plan.lista = elegirEmulador(claveDe(catalogo, {s, slot}));
    return plan;
}

Plan Seleccion::grabado(const Catalogo &catalogo, const Grabado &g)
{
    Plan plan;
    const bool reescrito = !g.sistemaNuevo && !g.emuladorNuevo;
    // The drop-downs are refilled unless the wizard rewrote the emulator shown; places are found
    // by name in the tables just read.
    if (!reescrito || !g.mostrado) {
        plan.combos = Plan::Combos::Todos;
        plan.sistema = lugarDe(entradasSistemas(catalogo), g.sistema);
        if (const int s = catalogo.buscarSistema(g.sistema); s >= 0)
            plan.emulador = lugarDe(entradasEmuladores(catalogo, s), g.emulador.nombre);
    }
    // The emulator as the tables read it back, which is what the list is made from.
    const int s = catalogo.buscarSistema(g.sistema);
    const int slot = s < 0 ? -1 : catalogo.buscarEmulador(s, g.emulador.nombre);
    const std::optional<QString> clave =
        slot > 0 ? std::optional(claveDe(catalogo, {s, slot})) : std::nullopt;
    if (g.emuladorNuevo) {
        // Added to a configured system, the emulator is chosen as a user would choose it.
        if (clave)
            plan.lista = elegirEmulador(*clave);
    } else if (g.sistemaNuevo) {
        // A new system always lists; its key, or an empty one when the emulator is not found, is
        // still recorded for the next choice.
        plan.lista = Relleno::Forzado;
        recordarRuta(clave.value_or(QString()));
    } else if (clave) {
        recordarRuta(*clave);
        // Differing slots tell trasGrabar that the rewritten emulator's key is not the one chosen
        // before it.
        const TrasGrabar tras = trasGrabar({ModoPaso2::Reescribir, g.antes}, g.emulador,
                                           ultimasRutasRom_[1] != ultimasRutasRom_[2], !g.mostrado);
        plan.reseleccionar = tras == TrasGrabar::Reseleccionar || tras == TrasGrabar::ReseleccionarYListar;
        if (tras == TrasGrabar::Listar || tras == TrasGrabar::ReseleccionarYListar)
            plan.lista = Relleno::Forzado;
    }
    // Only arranque's reset clears this flag again.
    if (g.listaForzada)
        listaForzada_ = true;
    return plan;
}

Plan Seleccion::sistemaQuitado(const Catalogo &catalogo, const Configuracion &configuracion)
{
    Plan plan = enPosiciones(catalogo, configuracion);
    recordarRuta(QString());
    const Elegidos e = elegidos(catalogo, plan);
    // When the saved emulator place is invalid and the system has one emulator, that one is
    // chosen; elegidos runs again because plan.emulador just changed.
    if (e.s >= 0 && plan.emulador < 0 && entradasEmuladores(catalogo, e.s).size() == 1) {
        plan.emulador = 0;
        plan.lista = elegirEmulador(claveDe(catalogo, elegidos(catalogo, plan)));
        return plan;
    }
    plan.lista = Relleno::SinEmulador;
    return plan;
}

Plan Seleccion::emuladorQuitado(const Catalogo &catalogo, const Configuracion &configuracion)
{
    Plan plan = enPosiciones(catalogo, configuracion);
    // The empty key takes the removed emulator's place, so the emulator now at the saved place
    // compares against it rather than against the removed one's key.
    recordarRuta(QString());
    if (const Elegidos e = elegidos(catalogo, plan); e.slot > 0)
        plan.lista = elegirEmulador(claveDe(catalogo, e));
    else
        plan.lista = Relleno::SinEmulador;
    return plan;
}

Plan Seleccion::entrarBaseDatos(const Catalogo &maestra, const Guardada &guardada)
{
    guardada_ = guardada;
    modoBaseDatos_ = true;
    Plan plan;
    plan.combos = Plan::Combos::Todos;
    if (!entradasSistemas(maestra).isEmpty())
        plan.sistema = 0;
    return plan;
}

Plan Seleccion::salirBaseDatos(const Catalogo &catalogo, const Configuracion &configuracion)
{
    modoBaseDatos_ = false;
    Plan plan = enPosiciones(catalogo, configuracion);
    plan.entrada = guardada_.archivo;
    if (const int lugar = lugarDe(entradasSistemas(catalogo), guardada_.sistema);
        !guardada_.sistema.isEmpty() && lugar >= 0) {
        // The system comes back as a choice of the user's would bring it; its emulator then as
        // it was, without counting as a choice.
        plan.sistema = lugar;
        plan.emulador = -1;
        const int s = entradasSistemas(catalogo).at(lugar).valor;
        const QList<EntradaCombo> emuladores = entradasEmuladores(catalogo, s);
        if (emuladores.size() == 1) {
            // The lone emulator is recorded like a user's choice, but its result is dropped
            // because the list is decided below.
            plan.emulador = 0;
            (void)elegirEmulador(claveDe(catalogo, {s, emuladores.front().valor + 1}));
        } else if (emuladores.size() != Catalogo::kSlots - 1) {
            recordarRuta(QString());
        }
        if (const int e = lugarDe(emuladores, guardada_.emulador); !guardada_.emulador.isEmpty() && e >= 0)
            plan.emulador = e;
    }
    // Listing happens only when the final places name a real emulator slot.
    if (elegidos(catalogo, plan).slot > 0)
        plan.lista = Relleno::Forzado;
    return plan;
}

Plan Seleccion::refrescar(const std::optional<QString> &archivo) const
{
    Plan plan;
    if (!modoBaseDatos_) {
        plan.lista = Relleno::Forzado;
        plan.entrada = archivo;
        // primeraSiFalta selects the first entry when archivo is gone from the new list.
        plan.primeraSiFalta = true;
    }
    return plan;
}

std::optional<Texto> Seleccion::rotuloBoton(TipoEmulador tipo)
{
    // An unknown kind keeps the caption; a kind that only loads the program gets Cargar, any other
    // Jugar.
    if (!tipo.conocido())
        return std::nullopt;
    return tipo.programaSolo() ? Texto::TXT_Cargar : Texto::TXT_Jugar;
}

}  // namespace kv
