// The emulator's help and configuration viewer, and the tools outside the program: the
// emulator folder, a terminal in it, the program's guide and questions, the web links.
#include "ui/portada/portada.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"
#include "core/catalogue/catalogo.h"
#include "core/launch/lineacomando.h"
#include "core/launch/visores.h"
#include "core/modulo.h"
#include "core/platform/desktop.h"
#include "ui/dialogs/caja.h"

#include <QCoreApplication>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kv {

// Needs a shown emulator; the file is sought from the emulator's EXE in the viewer's places, and a
// missing one gets the help or the configuration message pair, picked by tipo.
void Portada::buscarVisor(TipoVisor tipo)
{
    const std::optional<Emulador> emulador = emuladorMostrado();
    if (!emulador)
        return;
    const bool ayuda = tipo == TipoVisor::Ayuda;
    const std::optional<QString> archivo = buscarArchivoVisor(tipo, emulador->EXE, lugaresDelVisor());
    if (!archivo) {
        avisar(ayuda ? Texto::Msg_AyudaNoEnc0 : Texto::Msg_CFGNoEnc0,
               ayuda ? Texto::Msg_AyudaNoEnc1 : Texto::Msg_CFGNoEnc1);
        return;
    }
    // Read before the viewer opens: a file that cannot be read leaves the main panel as it was.
    const Result<TextoVisor> leido = leerTextoVisor(*archivo);
    if (!leido.ok()) {
        informar(modulo_.textos[Texto::Msg_NoLegible0], modulo_.textos[Texto::Msg_NoLegible1], *archivo);
        return;
    }
    mostrarVisor(*archivo, leido.value());
}

// Only the first opening records and hides the panel's visible widgets; opening another file while
// the viewer is up keeps that record, so closing brings back the panel as it was before.
void Portada::mostrarVisor(const QString &archivo, const TextoVisor &texto)
{
    if (Editor->isHidden()) {
        ocultosPorVisor_.clear();
        for (QWidget *w : std::initializer_list<QWidget *>{E1,
                                                           D1,
                                                           Check1,
                                                           findChild<QLabel *>(u"TXT_dB"_s),
                                                           TXT_Boton,
                                                           BotonC2,
                                                           BotonD2,
                                                           Boton3b,
                                                           Boton4b,
                                                           TXT_Ayuda,
                                                           TXT_AcercaDe,
                                                           TXT_VerAyuda,
                                                           TXT_VerConfig,
                                                           Flecha2,
                                                           JugarB1,
                                                           Menos2b,
                                                           Boton5b,
                                                           Boton6b,
                                                           TXT_Utilidades,
                                                           findChild<QLabel *>(u"TXT_FAQ"_s),
                                                           IMGDescripcionLarga}) {
            // A label findChild did not find is null and is skipped.
            if (w && !w->isHidden()) {
                ocultosPorVisor_.append(w);
                w->hide();
            }
        }
        for (QWidget *w : std::initializer_list<QWidget *>{Editor, FlechaE2, Edit2, BlocDeNotas2}) {
            w->show();
            w->raise();
        }
    }
    archivoVisor_ = archivo;
    Edit(texto);
}

// A trimmed text shows its warning box first, and the text is set after the box has closed.
void Portada::Edit(const TextoVisor &texto)
{
    Editor->clear();
    if (texto.recortado) {
        avisoOpciones(modulo_, this, Caja::Disposicion::AvisoAceptar, Texto::Msg_ArchGrande0,
                      Texto::Msg_ArchGrande1, modulo_.textos[Texto::TXT_Volver]);
        QCoreApplication::processEvents();
    }
    Editor->setPlainText(texto.texto);
}

// Only what mostrarVisor hid is shown again, and the record is cleared for the next opening.
void Portada::cerrarVisor()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Editor, FlechaE2, Edit2, BlocDeNotas2})
        w->hide();
    for (QWidget *w : std::as_const(ocultosPorVisor_)) {
        // The long description belongs to the pointer's next move over the list.
        if (w != IMGDescripcionLarga)
            w->show();
    }
    ocultosPorVisor_.clear();
}

void Portada::noArranca(const Failure &fallo)
{
    kv::noArranca(modulo_.textos, this, fallo);
}

Result<ProcessEnd> Portada::abrirEsperando(const QString &destino)
{
    // The window waits for the opener, as it waits for every program it starts on the desktop.
    return EjecutaYEspera({u"xdg-open"_s, {destino}, {}}, esperaEmulador());
}

// The folder must exist; failing to start the opener is told under xdg-open, and an opener that
// ends in failure is told with the folder and the last lines of its error output.
void Portada::abrirCarpetaEmulador()
{
    const std::optional<Emulador> emulador = emuladorMostrado();
    if (!emulador)
        return;
    const QString carpeta = carpetaEmulador(emulador->EXE);
    if (!QFileInfo(carpeta).isDir()) {
        noArranca({err::PathAccess, carpeta});
        return;
    }
    const Result<ProcessEnd> fin = abrirEsperando(carpeta);
    if (!fin.ok())
        noArranca({fin.failure().number, u"xdg-open"_s});
    else if (fin.value().failed())
        noArranca({err::ProgramFailed, carpeta + u"\n\n"_s + lastLines(fin.value().errorTail)});
}

void Portada::abrirTerminal()
{
    const std::optional<Emulador> emulador = emuladorMostrado();
    if (!emulador)
        return;
    // Nothing is waited for here; only a terminal that could not be opened is told.
    if (const Status abierto = openTerminal(carpetaEmulador(emulador->EXE)); !abierto.ok())
        noArranca(abierto.failure());
}

// The path is made under the program folder and resolved before it is opened.
void Portada::abrirTextoPrograma(const QString &archivo)
{
    const QString ruta = resolvePath(modulo_.carpetaPrograma + kSep + archivo);
    const Result<ProcessEnd> fin = abrirEsperando(ruta);
    if (fin.ok() && !fin.value().failed())
        return;
    // The program's own texts need no other program: what the desktop could not open, the
    // viewer shows, whole.
    const Result<TextoVisor> leido = leerTextoVisor(ruta, kLimiteTextoPrograma);
    if (leido.ok()) {
        mostrarVisor(ruta, leido.value());
        return;
    }
    // With the opener run, its error's last lines follow the path; when it could not start, only
    // the path is shown.
    noArranca({err::ProgramFailed, fin.ok() ? ruta + u"\n\n"_s + lastLines(fin.value().errorTail) : ruta});
}

// sistema picks the system's WEB1, which needs a selected system, or the emulator's WEB2, which
// needs a shown emulator.
void Portada::abrirWeb(bool sistema)
{
    const Modulo &m = modulo_;
    const int s = sistemaSeleccionado();
    const std::optional<Emulador> emulador = emuladorMostrado();
    if (sistema ? s < 0 : !emulador)
        return;
    const std::optional<QString> direccion =
        webAddress(sistema ? m.catalogo.sistema(s).WEB1 : emulador->WEB2);
    // A value webAddress does not accept gets the no-web box, and nothing is opened.
    if (!direccion) {
        avisoOpciones(modulo_, this, Caja::Disposicion::AvisoAceptar,
                      sistema ? Texto::Msg_SisNoWeb0 : Texto::Msg_EmuNoWeb0,
                      sistema ? Texto::Msg_SisNoWeb1 : Texto::Msg_EmuNoWeb1, m.textos[Texto::TXT_Volver]);
        QCoreApplication::processEvents();
        return;
    }
    QCoreApplication::processEvents();
    if (const Status abierta = openWithDesktop(*direccion); !abierta.ok())
        noArranca(abierta.failure());
}

}  // namespace kv
