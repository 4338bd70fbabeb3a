// Starting and ending the program.
#include "ui/portada/portada.h"

#include "core/catalogue/catalogo.h"
#include "core/modulo.h"
#include "core/settings/arranque.h"
#include "core/settings/idiomalocal.h"
#include "ui/dialogs/primerainstalacion.h"
#include "ui/portada/paneljuegos.h"
#include "ui/portada/selectores.h"
#include "ui/portada/television.h"
#include "ui/portada/visor.h"
#include "ui/skin/ventana.h"

#include <QApplication>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace kv {

bool Portada::arrancar()
{
    Status leidos = leerArchivos();
    if (leidos.ok()) {
        tv_->mostrarInfo(false);
        centrarEnPantalla(this);
        show();
        QCoreApplication::processEvents();
        tv_->mostrarInfo(true);
        leidos = selectores_->Llena_Combos();
    }
    if (!leidos.ok()) {
        QMessageBox box(QMessageBox::Critical, u"ERROR"_s, textoErrorArranque(leidos.failure()),
                        QMessageBox::Ok);
        box.exec();
        return false;
    }
    Llena_Lista();
    LLena_INFO();

    Modulo &m = modulo_;
    const std::optional<Emulador> emulador = selectores_->emuladorMostrado();
    m.seleccion.iniciar(emulador ? std::optional(emulador->lineaROM) : std::nullopt);
    if (m.numeros.TipoEditor == 1)
        visor_->colorear(true);
    if (panel_->cuenta() == 0) {
        tv_->ponerInfo(m.textos[Texto::TXT_NingunaROM]);
        panel_->ponerCuenta(kInfoRomsVacio);
    }
    panel_->enfocar();
    return true;
}

Status Portada::leerArchivos()
{
    Modulo &m = modulo_;
    if (const Status s = comprobarArchivosRequeridos(m.carpetaPrograma); !s.ok())
        return s;
    Result<Configuracion> configuracion = LeeConfiguracion(m.carpetaPrograma, [&] {
        PrimeraInstalacion chooser(m.carpetaPrograma, idiomaDelEntorno());
        chooser.exec();
        return chooser.resultado();
    });
    if (!configuracion.ok())
        return configuracion.failure();
    m.configuracion = std::move(configuracion).value();
    if (const Status s = cargarIdioma(m.carpetaPrograma, m.configuracion.ArchivoIdioma, m.textos); !s.ok())
        return s;
    Textos();
    const Result<NumerosConfiguracion> numeros = leerNumeros(m.configuracion);
    if (!numeros.ok())
        return numeros.failure();
    m.numeros = numeros.value();
    return Status::success();
}

void Portada::Textos()
{
    const TextosIdioma &t = modulo_.textos;
    for (const auto &[rotulo, texto] : std::as_const(rotulos_))
        rotulo->setText(t[texto]);
    panel_->Textos(t);
}

void Portada::GrabaUltimaSeleccion()
{
    // The selection saved is the catalogue's, never the master database's.
    if (modulo_.seleccion.modoBaseDatos()) {
        const Seleccion::Guardada guardada = volverAlCatalogo();
        panel_->ponerCuenta(kInfoRomsVacio);
        panel_->seleccionar(guardada.archivo);
    }
    if (modulo_.numeros.grabarUltimo) {
        const PosicionesSeleccion p = posicionesSeleccion(modulo_.catalogo, selectores_->nombreSistema(),
                                                          selectores_->nombreEmulador());
        // A failed write leaves the old settings file as it was; the program ends all the same.
        (void)ReescribeSeccion(modulo_.carpetaPrograma, u"'U"_s,
                               {u'-' + QString::number(p.sistema), u'-' + QString::number(p.emulador)});
    }
    saliendo_ = true;
    close();
    QApplication::quit();
}

}  // namespace kv
