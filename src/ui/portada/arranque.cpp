// Starting and ending the program.
#include "ui/portada/portada.h"

#include "core/base/textfile.h"
#include "core/catalogue/catalogo.h"
#include "core/modulo.h"
#include "core/settings/arranque.h"
#include "core/settings/idiomalocal.h"
#include "ui/dialogs/caja.h"
#include "ui/dialogs/primerainstalacion.h"
#include "ui/portada/paneljuegos.h"
#include "ui/portada/selectores.h"
#include "ui/portada/television.h"
#include "ui/portada/visor.h"
#include "ui/skin/ventana.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

// Returns false only when leerArchivos fails, after a critical box and before the window is ever
// shown; otherwise it loads the game cards, shows the window, fills the drop-downs from the
// catalogue's start selection, fills the information line, focuses the list and connects the
// gamepad, in that order.
bool Portada::arrancar()
{
    // A failure in any required file, the settings, the language or the settings check ends here,
    // with the message made from that failure.
    if (const Status leidos = leerArchivos(); !leidos.ok()) {
        QMessageBox box(QMessageBox::Critical, u"ERROR"_s, textoErrorArranque(leidos.failure()),
                        QMessageBox::Ok);
        box.exec();
        return false;
    }
    // Before the list that shows them; a file that cannot be read is told, and the start goes on.
    const Status fichas = modulo_.fichas.cargar(modulo_.carpetaPrograma);
    // The information line stays hidden until the window is shown and its pending events are
    // handled, and is shown again after that.
    tv_->mostrarInfo(false);
    if (modulo_.tamanoVentana.llenarPantalla) {
        llenarPantalla();
        showFullScreen();
    } else {
        centrarEnPantalla(this);
        show();
    }
    QCoreApplication::processEvents();
    tv_->mostrarInfo(true);
    Modulo &m = modulo_;
    // Readable cards with foreign lines give Msg_FichasAjenas and unreadable cards give
    // Msg_FichasIlegible; both name the cards file's full path.
    if (!fichas.ok() || m.fichas.lineasAjenas() > 0)
        mostrarMensaje(m.textos, this, tituloPrograma(),
                       m.textos[fichas.ok() ? Texto::Msg_FichasAjenas : Texto::Msg_FichasIlegible],
                       m.carpetaPrograma + kSep + Fichas::kArchivo);
    const Catalogo &tablas = cargarTablas(false);
    aplicar(m.seleccion.arranque(tablas, m.configuracion), tablas);
    LLena_INFO();
    // With no game listed, the line says there is no ROM and the count shows the empty
    // placeholder.
    if (panel_->cuenta() == 0) {
        tv_->ponerInfo(m.textos[Texto::TXT_NingunaROM]);
        panel_->ponerCuenta(kInfoRomsVacio);
    }
    panel_->enfocar();
    conectarMando();
    return true;
}

// Each step needs the one before it: required files, settings (the callback runs the
// first-installation chooser and hands back its result), language, labels, catalogue, settings
// check; the first failure is returned as is and the steps after it are skipped.
Status Portada::leerArchivos()
{
    Modulo &m = modulo_;
    if (const Status s = comprobarArchivosRequeridos(m.carpetaPrograma); !s.ok())
        return s;
    const Result<LecturaConfiguracion> lectura = LeeConfiguracion(m.carpetaPrograma, [&] {
        PrimeraInstalacion chooser(m.carpetaPrograma, idiomaDelEntorno());
        chooser.exec();
        return chooser.resultado();
    });
    if (!lectura.ok())
        return lectura.failure();
    const QString &idioma = lectura.value().configuracion.ArchivoIdioma;
    if (const Status s = cargarIdioma(m.carpetaPrograma, idioma, m.textos); !s.ok())
        return s;
    // Runs only after the language has loaded, so every label and the panel get the chosen
    // language's texts.
    Textos();
    // The saved positions are checked once, against the catalogue the drop-downs fill from.
    const bool cargado = m.catalogo.cargarArchivo(m.carpetaPrograma, false).ok();
    Result<Configuracion> configuracion =
        comprobarConfiguracion(lectura.value(), cargado ? m.catalogo.NumSistemas() : 0);
    if (!configuracion.ok())
        return configuracion.failure();
    m.configuracion = std::move(configuracion).value();
    return Status::success();
}

void Portada::Textos()
{
    const TextosIdioma &t = modulo_.textos;
    for (const auto &[rotulo, texto] : std::as_const(rotulos_))
        rotulo->setText(t[texto]);
    panel_->Textos(t);
}

// Keeps the skin's size and centres it on a window that fills the screen: a 1920x1080 screen and
// an 800x600 skin give origenSkin_ (560,240), and each direct child moves by that much; a skin
// larger than the screen gets offset 0 on that axis.
void Portada::llenarPantalla()
{
    const QScreen *pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the window keeps its size and place.
    if (!pantalla)
        return;
    const QRect todo = pantalla->geometry();
    origenSkin_ =
        QPoint(std::max(0, (todo.width() - width()) / 2), std::max(0, (todo.height() - height()) / 2));
    for (QWidget *parte : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Children that are windows of their own keep their place.
        if (!parte->isWindow())
            parte->move(parte->pos() + origenSkin_);
    }
    setFixedSize(todo.size());
    move(todo.topLeft());
}

// Leaves the database mode first, then saves the drop-down positions only when GrabarUltimo is not
// 0, and writes only the Ultimo section.
void Portada::GrabaUltimaSeleccion()
{
    // The selection saved is the catalogue's, never the master database's.
    if (modulo_.seleccion.modoBaseDatos()) {
        volverAlCatalogo();
        panel_->ponerCuenta(kInfoRomsVacio);
    }
    if (modulo_.configuracion.GrabarUltimo != 0) {
        fijarPosiciones(modulo_.configuracion,
                        posicionesSeleccion(modulo_.catalogo, selectores_->nombreSistema(),
                                            selectores_->nombreEmulador()));
        // A failed write leaves the old settings file as it was; the program ends all the same.
        (void)grabarSecciones(modulo_.carpetaPrograma, modulo_.configuracion, {Seccion::Ultimo});
    }
    // Set before close(), so the flag already holds while the close is handled.
    saliendo_ = true;
    close();
    QApplication::quit();
}

}  // namespace kv
