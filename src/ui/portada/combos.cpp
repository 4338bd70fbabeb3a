// The system and emulator drop-downs: filling them and the choices made in them.
#include "ui/portada/portada.h"

#include "core/modulo.h"
#include "core/roms/listaroms.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Shown on the emulator's button when no emulator is shown.
const QString kSinRotulo = u"-----"_s;
// What an entry of a pop-up takes beside its text: the padding on both sides.
constexpr int kMargenEntrada = 12;

// Signals are blocked, so clearing and filling run no selection handlers, and index -1 leaves no
// entry selected.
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
    // The width is the longest name plus the frame on both sides, the scroll bar and
    // kMargenEntrada.
    vista->setMinimumWidth(ancho + 2 * vista->frameWidth() +
                           vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + kMargenEntrada);
}

}  // namespace

int Portada::sistemaSeleccionado() const
{
    return Combo1->currentIndex() < 0 ? -1 : Combo1->currentData().toInt();
}

int Portada::emuladorSeleccionado() const
{
    // The emulator number is one more than the entry's data, so data 0 gives emulator 1; no
    // selection gives -1.
    return Combo2->currentIndex() < 0 ? -1 : Combo2->currentData().toInt() + 1;
}

std::optional<Emulador> Portada::emuladorMostrado() const
{
    const int s = sistemaSeleccionado();
    const int e = emuladorSeleccionado();
    if (s < 0 || e < 0)
        return std::nullopt;
    return modulo_.catalogo.emulador(s, e);
}

// The scope guard calls mostrarAvisoCatalogo on every exit, the early one too.
void Portada::Llena_Combos()
{
    Modulo &m = modulo_;
    const auto aviso = qScopeGuard([this] { mostrarAvisoCatalogo(); });
    const bool completo = m.seleccion.cargaCompleta();
    // Only a complete load empties and refills the drop-downs.
    if (completo) {
        llenarCombo(Combo1, {});
        llenarCombo(Combo2, {});
        m.seleccion.empezarCarga();
    }
    // A failure leaves what was loaded before it and fills no drop-down, without a message.
    if (!m.catalogo.cargarArchivo(m.carpetaPrograma, m.seleccion.modoBaseDatos()).ok() || !completo ||
        m.catalogo.NumSistemas() == 0)
        return;

    llenarCombo(Combo1, entradasSistemas(m.catalogo));
    // A position the drop-down lacks (a stale settings file) selects the first system, and then
    // the saved emulator position, which belonged to another system, is not used.
    const int sistema = posicionValida(m.configuracion.UltimoSistema, Combo1->count());
    // A negative position selects the first system and skips the saved emulator below.
    Combo1->setCurrentIndex(std::max(sistema, 0));
    LlenaEmuladores();
    if (sistema >= 0) {
        if (const int emulador = posicionValida(m.configuracion.UltimoEmulador, Combo2->count());
            emulador >= 0)
            Combo2->setCurrentIndex(emulador);
    }
    // Reached only after both drop-downs were filled.
    m.seleccion.terminarCarga();
}

void Portada::LlenaEmuladores()
{
    llenarCombo(Combo2, entradasEmuladores(modulo_.catalogo, sistemaSeleccionado()));
}

void Portada::clicSistema()
{
    Modulo &m = modulo_;
    // Nothing happens while system clicks are turned off or no system is selected.
    if (!m.seleccion.actuaClicSistema() || Combo1->currentIndex() < 0)
        return;
    if (!m.seleccion.modoBaseDatos() && !Lista1->currentItem())
        TXT_Info->setText(m.textos[Texto::TXT_NingunaROM]);
    // Emptied before the events run, so no old emulator stays on screen while they are handled.
    llenarCombo(Combo2, {});
    QCoreApplication::processEvents();
    LlenaEmuladores();
    // A system with kSlots - 1 emulators returns here with none selected.
    if (Combo2->count() == Catalogo::kSlots - 1)
        return;
    // A lone emulator is selected on its own.
    if (Combo2->count() == 1)
        Combo2->setCurrentIndex(0);
    if (Combo2->currentIndex() < 0)
        mostrarSinEmulador();
    if (Combo1->currentIndex() < 0 && Combo2->currentIndex() < 0)
        TXT_InfoRoms->setText(kInfoRomsVacio);
    Combo1->setFocus();
}

// Clears the list, the button's text and the picture; the count line keeps its text while the
// database is being left, and the information line keeps its text in the database mode.
void Portada::mostrarSinEmulador()
{
    Modulo &m = modulo_;
    Lista1->clear();
    if (!m.seleccion.saliendoDeBaseDatos())
        TXT_InfoRoms->setText(m.textos[Texto::TXT_EmuNoSelec]);
    TXT_Boton->setText(kSinRotulo);
    if (!m.seleccion.modoBaseDatos())
        TXT_Info->setText(m.textos[Texto::TXT_NingunaROM]);
    mostrarNegro();
    m.seleccion.sistemaSinEmulador();
}

// In the database mode only the count line changes: the no-emulator text when no emulator is shown
// but the list has an entry, otherwise "...".
void Portada::clicEmulador()
{
    Modulo &m = modulo_;
    const std::optional<Emulador> emulador = emuladorMostrado();
    if (emulador)
        m.TipoEmulador = emulador->tipo;
    if (!emulador)
        TXT_Boton->setText(kSinRotulo);
    else if (!Check1->isChecked())
        ponerRotuloBoton(emulador->tipo);
    if (m.seleccion.modoBaseDatos()) {
        TXT_InfoRoms->setText(!emulador && Lista1->currentItem() ? m.textos[Texto::TXT_EmuNoSelec]
                                                                 : u"..."_s);
        return;
    }
    // Seleccion decides from the emulator's ROM path whether the list is kept (Mismo), filled
    // again (Forzado) or filled for a new path (Nuevo); with no emulator shown nothing is done.
    switch (emulador ? m.seleccion.emuladorElegido(emulador->lineaROM()) : Seleccion::Relleno::Ninguno) {
    case Seleccion::Relleno::Ninguno:
        return;
    case Seleccion::Relleno::Mismo:
        if (!Lista1->currentItem())
            TXT_InfoRoms->setText(kInfoRomsVacio);
        return;
    case Seleccion::Relleno::Forzado:
        QCoreApplication::processEvents();
        Llena_Lista();
        return;
    case Seleccion::Relleno::Nuevo:
        QCoreApplication::processEvents();
        Llena_Lista();
        Combo2->setFocus();
        if (m.NumeroRoms == 0)
            TXT_Info->setText(m.textos[Texto::TXT_NingunaROM]);
        return;
    }
}

// A type with no button text leaves the button as it was.
void Portada::ponerRotuloBoton(TipoEmulador tipo)
{
    if (const std::optional<Texto> rotulo = Seleccion::rotuloBoton(tipo))
        TXT_Boton->setText(modulo_.textos[*rotulo]);
}

}  // namespace kv
