// The database mode: both drop-downs browse the master database while everything that acts
// on games or on the catalogue rests.
#include "ui/portada/portada.h"

#include "core/modulo.h"
#include "ui/portada/paneljuegos.h"
#include "ui/portada/selectores.h"
#include "ui/portada/television.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The dark blue of the information line in the database mode (colour value &H800000).
constexpr QRgb kAzulOscuro = qRgb(0, 0, 128);

}  // namespace

void Portada::clicBaseDatos()
{
    Modulo &m = modulo_;
    if (Check1->isChecked()) {
        const std::optional<EntradaJuego> juego = panel_->seleccionado();
        m.seleccion.entrarBaseDatos({selectores_->nombreSistema(), selectores_->nombreEmulador(),
                                     juego ? juego->archivo : QString()});
        panel_->vaciar();
        tv_->mostrarNegro();
        roles_.habilitar(RolesControles::ParaEnBaseDatos, false);
        TXT_Boton->setText(u"-----"_s);
        fijarPosiciones(m.configuracion, {0, kSinEmuladorSeleccionado});
        selectores_->Llena_Combos();
        panel_->ponerCuenta(selectores_->emulador() >= 0 ? u"..."_s : m.textos[Texto::TXT_EmuNoSelec]);
        tv_->ponerInfo(m.textos[Texto::TXT_BaseDeDatos]);
        tv_->colorearInfo(QColor(kAzulOscuro));
        return;
    }
    panel_->ponerCuenta(QString());
    const Seleccion::Guardada guardada = volverAlCatalogo();
    if (!panel_->seleccionado() && selectores_->emulador() >= 0)
        Llena_Lista();
    panel_->seleccionar(guardada.archivo);
    if (const std::optional<Emulador> emulador = selectores_->emuladorMostrado()) {
        ponerRotuloBoton(emulador->tipo);
        if (emulador->tipo.carpeta())
            panel_->ponerCuenta(QString::number(panel_->numeroDirectorios()) + u' ' +
                                m.textos[Texto::TXT_Directorios]);
    } else {
        panel_->ponerCuenta(m.textos[Texto::TXT_EmuNoSelec]);
    }
    if (selectores_->sistema() < 0 && selectores_->emulador() < 0)
        panel_->ponerCuenta(kInfoRomsVacio);
    if (!panel_->seleccionado())
        tv_->ponerInfo(m.textos[Texto::TXT_NingunaROM]);
    panel_->enfocar();
    m.seleccion.terminarSalida();
}

Seleccion::Guardada Portada::volverAlCatalogo()
{
    Modulo &m = modulo_;
    roles_.habilitar(RolesControles::ParaEnBaseDatos, true);
    const Seleccion::Guardada guardada = m.seleccion.salirBaseDatos();
    tv_->colorearInfo(Qt::black);
    selectores_->Llena_Combos();
    if (!guardada.sistema.isEmpty())
        selectores_->elegirSistemaPorNombre(guardada.sistema);
    m.seleccion.reponerEmulador();
    if (!guardada.emulador.isEmpty())
        selectores_->elegirEmuladorPorNombre(guardada.emulador);
    return guardada;
}

}  // namespace kv
