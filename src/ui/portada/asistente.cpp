// The configuration wizard, and the main window catching up with what it saved.
#include "ui/portada/portada.h"

#include "core/catalogue/configurar.h"
#include "core/modulo.h"
#include "ui/dialogs/caja.h"
#include "ui/wizard/configuracion1.h"

#include <QCoreApplication>

namespace kv {

namespace {

// The match must be exact and case-sensitive; a name that is not found gives index -1, which
// leaves the drop-down with no selection.
void elegir(QComboBox *combo, const QString &nombre)
{
    combo->setCurrentIndex(combo->findText(nombre, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

}  // namespace

// Only a run that saved changes the window; focus goes back to the list either way.
void Portada::abrirConfiguracion()
{
    Configuracion1 paso1(modulo_, this);
    paso1.Textos(TXT_Borrar->text());
    if (const std::optional<ResultadoPaso2> grabado = paso1.ejecutar())
        mostrarGrabado(*grabado);
    Lista1->setFocus();
}

void Portada::mostrarGrabado(const ResultadoPaso2 &r)
{
    Modulo &m = modulo_;
    Seleccion &sel = m.seleccion;
    const Grabacion &g = r.grabacion;
    // True when the saved system and emulator are the pair the drop-downs already show.
    const bool mostrado = Combo1->currentText() == g.sistema && Combo2->currentText() == g.emulador.nombre;

    // Rewriting the shown pair refills with soloTablas on and keeps the choice; any other case
    // refills and picks both by name.
    if (g.modo == ModoPaso2::Reescribir && mostrado) {
        sel.soloTablas(true);
        Llena_Combos();
        sel.soloTablas(false);
    } else {
        Llena_Combos();
        // The system is picked with its click handling off, so that the emulators are filled once,
        // by the next call.
        sel.activarClicSistema(false);
        elegir(Combo1, g.sistema);
        sel.activarClicSistema(true);
        LlenaEmuladores();
        // An emulator added to a configured system is chosen as a user would choose it.
        sel.activarClicEmulador(g.modo == ModoPaso2::EmuladorNuevo);
        elegir(Combo2, g.emulador.nombre);
        sel.activarClicEmulador(true);
    }
    const std::optional<Emulador> emulador = emuladorMostrado();
    if (g.modo == ModoPaso2::SistemaNuevo) {
        Llena_Lista();
        // With no emulator shown, an empty path is remembered.
        sel.recordarRuta(emulador ? emulador->lineaROM() : QString());
    } else if (g.modo == ModoPaso2::Reescribir && emulador) {
        m.TipoEmulador = emulador->tipo;
        ponerRotuloBoton(emulador->tipo);
        sel.recordarRuta(emulador->lineaROM());
        // With ReseleccionarYListar the game is selected again first, then the list is filled.
        const TrasGrabar tras = trasGrabar(r.apertura, g.emulador, sel.rutasDistintas(), !mostrado);
        if (tras == TrasGrabar::Reseleccionar || tras == TrasGrabar::ReseleccionarYListar)
            clicLista();
        if (tras == TrasGrabar::Listar || tras == TrasGrabar::ReseleccionarYListar)
            Llena_Lista();
    }
    if (claseSistema(g.sistema) == 1)
        sel.forzarLista();
    informarGrabado(g);
}

// A list with a non-empty current entry gets the saved message (and the blank picture when a
// rewritten emulator has no IMG); otherwise the line and the box say there is no ROM.
void Portada::informarGrabado(const Grabacion &g)
{
    Modulo &m = modulo_;
    const TextosIdioma &t = m.textos;
    Caja caja(m, this);
    if (Lista1->currentItem() && !Lista1->currentItem()->text().isEmpty()) {
        if (g.modo == ModoPaso2::Reescribir && g.emulador.IMG.isEmpty())
            mostrarNegro();
        caja.setWindowTitle(t[Texto::Msg_CFGGrabada0]);
        caja.disponer(Caja::Disposicion::AvisoAceptar, t[Texto::Msg_CFGGrabada1], t[Texto::TXT_Aceptar],
                      t[Texto::TXT_Volver]);
        colorearTexto(caja.Texto2, Qt::white);
    } else {
        TXT_Info->setText(t[Texto::TXT_NingunaROM]);
        caja.setWindowTitle(t[Texto::Msg_NingunaROM0]);
        caja.disponer(Caja::Disposicion::AvisoVolver, t[Texto::Msg_NingunaROM1], t[Texto::TXT_Aceptar],
                      t[Texto::TXT_Volver]);
    }
    caja.exec();
    QCoreApplication::processEvents();
}

}  // namespace kv
