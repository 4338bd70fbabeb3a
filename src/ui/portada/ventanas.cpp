// The program's own windows opened from the bottom panel: options, utilities, about.
#include "ui/portada/portada.h"

#include "core/modulo.h"
#include "ui/dialogs/acercade.h"
#include "ui/options/opciones1.h"
#include "ui/options/utilidades.h"
#include "ui/portada/visor.h"

using namespace Qt::StringLiterals;

namespace kv {

void Portada::abrirOpciones()
{
    Opciones1 opciones(
        modulo_,
        {.editorCambiado = [this] { colorearVisor(Editor, modulo_.configuracion.TipoEditor == 1.0); },
         .idiomaCambiado = [this] { refrescarIdioma(); }},
        this);
    opciones.Textos();
    opciones.exec();
}

void Portada::refrescarIdioma()
{
    const Modulo &m = modulo_;
    Textos();
    if (Lista1->count() == 0)
        TXT_Info->setText(m.textos[Texto::TXT_NingunaROM]);
    if (Combo2->currentIndex() < 0)
        TXT_InfoRoms->setText(m.textos[Texto::TXT_EmuNoSelec]);
    else
        ponerRotuloBoton(m.TipoEmulador);
    if (m.TipoEmulador.carpeta())
        TXT_InfoRoms->setText(QString::number(m.NumeroDirectorios) + u' ' + m.textos[Texto::TXT_Directorios]);
}

void Portada::abrirUtilidades()
{
    const std::optional<Emulador> emulador = emuladorMostrado();
    Utilidades utilidades(modulo_, emulador ? std::optional(emulador->IMG) : std::nullopt, this);
    connect(&utilidades, &Utilidades::convertidas, this, [this] {
        // Selecting the entry again shows its new picture.
        if (Lista1->currentItem())
            clicLista();
    });
    utilidades.exec();
}

void Portada::abrirAcercaDe()
{
    AcercaDe acercaDe(modulo_.carpetaPrograma, modulo_.textos, TXT_AcercaDe->text(), this);
    acercaDe.exec();
}

}  // namespace kv
