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
        const EntradaJuego *juego = panel_->seleccionado();
        const Seleccion::Guardada guardada{selectores_->nombreSistema(), selectores_->nombreEmulador(),
                                           juego ? juego->archivo : QString()};
        panel_->vaciar();
        tv_->mostrarNegro();
        roles_.habilitar(RolesControles::ParaEnBaseDatos, false);
        // The master database from its first system; the catalogue's selection comes back on leaving.
        fijarPosiciones(m.configuracion, {0, kSinEmuladorSeleccionado});
        const Catalogo &maestra = cargarTablas(true);
        aplicar(m.seleccion.entrarBaseDatos(maestra, guardada), maestra);
        panel_->ponerCuenta(selectores_->emulador() >= 0 ? u"..."_s : m.textos[Texto::TXT_EmuNoSelec]);
        tv_->ponerInfo(m.textos[Texto::TXT_BaseDeDatos]);
        tv_->colorearInfo(QColor(kAzulOscuro));
        return;
    }
    panel_->ponerCuenta(QString());
    volverAlCatalogo();
    if (const std::optional<Emulador> emulador = selectores_->emuladorMostrado()) {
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
}

void Portada::volverAlCatalogo()
{
    Modulo &m = modulo_;
    roles_.habilitar(RolesControles::ParaEnBaseDatos, true);
    tv_->colorearInfo(Qt::black);
    const Catalogo &tablas = cargarTablas(false);
    aplicar(m.seleccion.salirBaseDatos(tablas, m.configuracion), tablas);
}

}  // namespace kv
