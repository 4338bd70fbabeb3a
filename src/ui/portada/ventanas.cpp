// The program's other windows opened from the main window (options, utilities, the
// configuration wizard) and the desktop's tools it starts.
#include "ui/portada/portada.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"
#include "core/catalogue/configurar.h"
#include "core/launch/lineacomando.h"
#include "core/modulo.h"
#include "ui/dialogs/caja.h"
#include "ui/options/opciones1.h"
#include "ui/options/utilidades.h"
#include "ui/portada/paneljuegos.h"
#include "ui/portada/selectores.h"
#include "ui/portada/television.h"
#include "ui/portada/visor.h"
#include "ui/wizard/configuracion1.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kv {

void Portada::abrirOpciones()
{
    Opciones1 opciones(modulo_, this);
    connect(&opciones, &Opciones1::editorCambiado, this, [this] {
        if (visor_)  // a viewer made later takes the setting as it is made
            visor_->colorear(modulo_.configuracion.TipoEditor == 1.0);
    });
    // A language chosen in the options: every text of this window again.
    connect(&opciones, &Opciones1::idiomaCambiado, this, [this] {
        const Modulo &m = modulo_;
        Textos();
        if (panel_->cuenta() == 0)
            tv_->ponerInfo(m.textos[Texto::TXT_NingunaROM]);
        const std::optional<Emulador> emulador = selectores_->emuladorMostrado();
        if (!emulador)
            panel_->ponerCuenta(m.textos[Texto::TXT_EmuNoSelec]);
        else
            ponerRotuloBoton(emulador->tipo);
        if (emulador && emulador->tipo.carpeta())
            panel_->ponerCuenta(QString::number(panel_->numeroDirectorios()) + u' ' +
                                m.textos[Texto::TXT_Directorios]);
    });
    const bool verOcultos = modulo_.fichas.verOcultos();
    opciones.exec();
    // The advanced options may have shown or hidden the hidden games.
    if (modulo_.fichas.verOcultos() != verOcultos)
        panel_->verVista();
}

void Portada::abrirUtilidades()
{
    const std::optional<Emulador> emulador = selectores_->emuladorMostrado();
    std::optional<PeticionNombres> importacion;
    if (emulador)
        importacion = PeticionNombres{modulo_.carpetaPrograma, selectores_->nombreSistema(),
                                      peticionLista(*emulador), false};
    Utilidades utilidades(modulo_, emulador ? std::optional(emulador->IMG) : std::nullopt, importacion, this);
    // Selecting the entry again shows its new picture.
    connect(&utilidades, &Utilidades::convertidas, this, [this] {
        if (panel_->seleccionado())
            clicLista();
    });
    // The list again with its new names, the same entry selected.
    connect(&utilidades, &Utilidades::nombresImportados, this, &Portada::refrescarLista);
    connect(&utilidades, &Utilidades::fichasImportadas, panel_, [this] { panel_->verVista(); });
    utilidades.exec();
}

void Portada::abrirConfiguracion()
{
    Configuracion1 paso1(modulo_, this);
    if (const std::optional<ResultadoPaso2> grabado = paso1.ejecutar())
        mostrarGrabado(*grabado);
    panel_->enfocar();
}

// The main window catching up with what the wizard saved.
void Portada::mostrarGrabado(const ResultadoPaso2 &r)
{
    Modulo &m = modulo_;
    const Grabacion &g = r.grabacion;
    const Seleccion::Grabado grabado{
        .sistema = g.sistema,
        .emulador = g.emulador,
        .antes = r.apertura.emulador,
        .sistemaNuevo = g.modo == ModoPaso2::SistemaNuevo,
        .emuladorNuevo = g.modo == ModoPaso2::EmuladorNuevo,
        .mostrado =
            selectores_->nombreSistema() == g.sistema && selectores_->nombreEmulador() == g.emulador.nombre,
        .listaForzada = claseSistema(g.sistema) == 1,
    };
    const Catalogo &tablas = cargarTablas(false);
    aplicar(m.seleccion.grabado(tablas, grabado), tablas);

    const TextosIdioma &t = m.textos;
    const EntradaJuego *juego = panel_->seleccionado();
    if (juego && !juego->texto.isEmpty()) {
        if (g.modo == ModoPaso2::Reescribir && g.emulador.IMG.isEmpty())
            tv_->mostrarNegro();
        Caja::Pregunta grabada{Caja::Disposicion::AvisoAceptar, t[Texto::Msg_CFGGrabada0],
                               t[Texto::Msg_CFGGrabada1], t[Texto::TXT_Aceptar], t[Texto::TXT_Volver]};
        grabada.textoBlanco = true;
        (void)preguntar(this, grabada);
    } else {
        tv_->ponerInfo(t[Texto::TXT_NingunaROM]);
        (void)preguntar(this, t, Caja::Disposicion::AvisoVolver, Texto::Msg_NingunaROM0,
                        t[Texto::Msg_NingunaROM1]);
    }
    QCoreApplication::processEvents();
}

void Portada::abrirTextoPrograma(const QString &archivo)
{
    const QString ruta = resolvePath(modulo_.carpetaPrograma + kSep + archivo);
    const Result<ProcessEnd> fin = EjecutaYEspera({u"xdg-open"_s, {ruta}, {}}, esperaPrograma(u"xdg-open"_s));
    if (fin.ok() && !fin.value().failed())
        return;
    // The program's own texts need no other program: what the desktop could not open, the
    // viewer shows, whole.
    const Result<TextoVisor> leido = leerTextoVisor(ruta, kLimiteTextoPrograma);
    if (leido.ok()) {
        visor().mostrar(ruta, leido.value());
        return;
    }
    noArranca(modulo_.textos, this,
              {err::ProgramFailed, fin.ok() ? ruta + u"\n\n"_s + lastLines(fin.value().errorTail) : ruta});
}

}  // namespace kv
