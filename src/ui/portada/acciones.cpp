/*
 * Carries out the main window's game and catalogue commands on the selection that the game panel
 * and the selectors show. The commands describe or delete a game, set its emulator parameters,
 * toggle its favourite and hidden marks, change the system's view, and remove a system or an
 * emulator. Each command reads the selection first, and most return quietly when it is missing. It
 * asks through a box where needed, writes a file of the program folder, and then redraws the panel
 * itself or emits juegosCambiados or quitado so the main window reloads. Failures of the core file
 * writers are shown by noGrabado with the file's path.
 */
#include "ui/portada/acciones.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"
#include "core/catalogue/quitar.h"
#include "core/modulo.h"
#include "core/platform/desktop.h"
#include "core/roms/acciones.h"
#include "ui/dialogs/caja.h"
#include "ui/dialogs/fichas.h"
#include "ui/portada/paneljuegos.h"
#include "ui/portada/selectores.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// A question in the Pregunta layout, its text followed by the name; true when accepted.
bool confirmar(QWidget *parent, const TextosIdioma &t, Texto titulo, Texto texto, const QString &nombre)
{
    // Only whether an answer came back counts: any answer accepts, and going back refuses. The
    // name follows the text, with a question mark.
    return preguntar(parent, t, Caja::Disposicion::Pregunta, titulo, t[texto] + nombre + u'?').has_value();
}

// A line of text asked in the Entrada layout; nothing when the user went back or left it as it was.
std::optional<QString> pedirTexto(QWidget *parent, const TextosIdioma &t, Texto titulo, Texto texto,
                                  const QString &valor)
{
    const std::optional<QString> respuesta =
        preguntar(parent, t, Caja::Disposicion::Entrada, titulo, t[texto], valor);
    QCoreApplication::processEvents();
    // Giving back the same text counts as going back, so an untouched value writes nothing; an
    // emptied value still comes back as a change.
    if (!respuesta || *respuesta == valor)
        return std::nullopt;
    return respuesta;
}

// Whether Kaveli.rom can hold the game's record with that text; a box says why not.
bool puedeGuardarse(QWidget *parent, const TextosIdioma &t, const QString &clave, const QString &texto)
{
    // motivoNoGuardable gives the text that explains why the record cannot hold it, or nothing
    // when it can.
    const std::optional<Texto> motivo = motivoNoGuardable(clave, texto);
    if (motivo)
        (void)preguntar(parent, t, Caja::Disposicion::AvisoVolver, Texto::Msg_NoGuardable0, t[*motivo]);
    return !motivo;
}

// A file of the program folder that could not be rewritten: its failure number and its path.
void noGrabado(QWidget *parent, const Modulo &m, const Failure &fallo, const QString &archivo)
{
    // The box shows the failure number and the file's full path, joined with kSep.
    mostrarMensaje(m.textos, parent, tituloPrograma(), QString::number(fallo.number),
                   m.carpetaPrograma + kSep + archivo);
}

}  // namespace

Acciones::Acciones(Modulo &modulo, Selectores &selectores, PanelJuegos &panel, QWidget *ventana)
    : QObject(ventana), modulo_(modulo), selectores_(selectores), panel_(panel), ventana_(ventana)
{
}

void Acciones::Describir()
{
    Modulo &m = modulo_;
    const EntradaJuego *elegido = panel_.seleccionado();
    const std::optional<Emulador> emulador = selectores_.emuladorMostrado();
    // There must be at least one system, a non-empty list, a selected game and an emulator shown.
    if (m.catalogo.NumSistemas() == 0 || panel_.numeroRoms() == 0 || !elegido || !emulador)
        return;
    // Copied: the list may be filled again while a box waits for the user.
    const EntradaJuego juego = *elegido;
    // A described game is keyed by its name; otherwise the key is built from its file and the
    // emulator's type.
    const QString clave = juego.descrita() ? juego.nombre : claveRegistro(juego.archivo, emulador->tipo);
    // Checked twice: first with no text, so a key that can never be saved shows its box before the
    // question, and again below with the typed answer.
    if (!puedeGuardarse(ventana_, m.textos, clave, {}))
        return;
    const std::optional<QString> nueva =
        pedirTexto(ventana_, m.textos, Texto::Msg_Descripcion0, Texto::Msg_Descripcion1, juego.texto);
    if (!nueva || !puedeGuardarse(ventana_, m.textos, clave, *nueva))
        return;
    // Both the old text and the new one are passed to the writer.
    const Status hecho = GrabarDescripcion(m.carpetaPrograma, selectores_.nombreSistema(), juego.texto,
                                           juego.nombre, *nueva, emulador->tipo);
    if (!hecho.ok()) {
        noGrabado(ventana_, m, hecho.failure(), kArchivoRoms);
        return;
    }
    // The main window reloads the list to show the new description.
    Q_EMIT juegosCambiados();
}

void Acciones::Borrar()
{
    Modulo &m = modulo_;
    const EntradaJuego *elegido = panel_.seleccionado();
    const std::optional<Emulador> emulador = selectores_.emuladorMostrado();
    // An entry with empty text is not deleted.
    if (m.catalogo.NumSistemas() == 0 || !elegido || elegido->texto.isEmpty() || !emulador)
        return;
    const EntradaJuego juego = *elegido;  // kept while a box waits, as above
    // When no path can be built for the game, the box shows the emulator's ROM folder followed by
    // the file name.
    const std::optional<QByteArray> ruta = rutaJuego(juego, emulador->ROM);
    if (!ruta) {
        mostrarMensaje(m.textos, ventana_, m.textos[Texto::Msg_NoPapelera0], m.textos[Texto::Msg_NoPapelera1],
                       emulador->ROM + juego.archivo);
        return;
    }
    // A game already gone from the disk needs no question: the list just catches up.
    if (existsNoFollow(*ruta)) {
        if (!confirmar(ventana_, m.textos, Texto::Msg_BorrarROM0, Texto::Msg_BorrarROM1, juego.archivo))
            return;
        // A file that could not be moved to the trash shows the failure's own detail.
        if (const Status movido = moveToTrash(*ruta); !movido.ok()) {
            mostrarMensaje(m.textos, ventana_, m.textos[Texto::Msg_NoPapelera0],
                           m.textos[Texto::Msg_NoPapelera1], movido.failure().detail);
            return;
        }
    }
    // Emitted also when the file was already gone, so the list drops it.
    Q_EMIT juegosCambiados();
}

void Acciones::Parametros()
{
    Modulo &m = modulo_;
    const EntradaJuego *juego = panel_.seleccionado();
    if (!juego || juego->texto.isEmpty() || !selectores_.emuladorMostrado())
        return;
    const QString clave = claveParametros(*juego);
    if (!puedeGuardarse(ventana_, m.textos, clave, {}))
        return;
    const QString sistema = selectores_.nombreSistema();
    const QString emulador = selectores_.nombreEmulador();
    // The file is read afresh, so the box shows the parameters currently saved.
    const Result<QStringList> lineas = leerArchivoRoms(m.carpetaPrograma);
    if (!lineas.ok()) {
        noGrabado(ventana_, m, lineas.failure(), kArchivoRoms);
        return;
    }
    // The saved parameters fill the box, and they are passed to the writer again alongside the new
    // ones.
    const QString anteriores = LeerParametrosEmulador(lineas.value(), clave, sistema, emulador);
    const std::optional<QString> nuevos =
        pedirTexto(ventana_, m.textos, Texto::Msg_Parametros0, Texto::Msg_Parametros1, anteriores);
    if (!nuevos || !puedeGuardarse(ventana_, m.textos, clave, *nuevos))
        return;
    // No signal follows and the panel is not redrawn.
    if (const Status hecho =
            GrabarParametros(m.carpetaPrograma, clave, sistema, emulador, anteriores, *nuevos);
        !hecho.ok())
        noGrabado(ventana_, m, hecho.failure(), kArchivoRoms);
}

void Acciones::alternarFavorito()
{
    Modulo &m = modulo_;
    const EntradaJuego *juego = panel_.seleccionado();
    if (!juego || juego->texto.isEmpty())
        return;
    // ficha() gives the game's record, with one made if it had none; the mark flips whether or not
    // the save below works.
    FichaJuego &ficha = m.fichas.ficha(selectores_.nombreSistema(), juego->archivo);
    ficha.favorito = !ficha.favorito;
    (void)grabarFichas(ventana_, m);
    panel_.verVista(true);
}

void Acciones::ocultar()
{
    Modulo &m = modulo_;
    const EntradaJuego *elegido = panel_.seleccionado();
    if (!elegido || elegido->texto.isEmpty())
        return;
    const EntradaJuego juego = *elegido;  // kept while a box waits
    const QString sistema = selectores_.nombreSistema();
    // Hiding asks first; showing a hidden game again is done without a question.
    const bool oculto = m.fichas.de(sistema).value(juego.archivo).oculto;
    if (!oculto && !confirmar(ventana_, m.textos, Texto::Msg_Ocultar0, Texto::Msg_Ocultar1, juego.texto))
        return;
    m.fichas.ficha(sistema, juego.archivo).oculto = !oculto;
    (void)grabarFichas(ventana_, m);
    panel_.verVista(true);
}

void Acciones::siguienteVista()
{
    Modulo &m = modulo_;
    const QString sistema = selectores_.nombreSistema();
    // The view is kept per system in the records and moves to the next one.
    m.fichas.ponerVista(sistema, kv::siguienteVista(m.fichas.vista(sistema)));
    (void)grabarFichas(ventana_, m);
    panel_.verVista();
}

void Acciones::quitarSistema()
{
    Modulo &m = modulo_;
    const int s = selectores_.sistema();
    // No system is selected: the count shows as empty and, below, only the focus moves back.
    if (s < 0)
        panel_.ponerCuenta(kInfoRomsVacio);
    const QString nombre = selectores_.nombreSistema();
    if (s < 0 || !confirmar(ventana_, m.textos, Texto::Msg_BorrarSis0, Texto::Msg_BorrarSis1, nombre)) {
        selectores_.enfocarSistema();
        return;
    }
    // Computed from the tables as they are before the reload.
    const PosicionesSeleccion posiciones = posicionesSinSistema(m.catalogo, s);
    // A failed removal leaves the positions and the records as they were.
    if (const Status hecho = QuitaSistema(m.carpetaPrograma, nombre); !hecho.ok()) {
        noGrabado(ventana_, m, hecho.failure(), kArchivoCatalogo);
        selectores_.enfocarSistema();
        return;
    }
    // Only after the catalogue has been rewritten are the positions stored and the system's
    // records dropped.
    fijarPosiciones(m.configuracion, posiciones);
    quitarFichasSistema(ventana_, m, nombre);
    // true for a removed system; quitarEmulador emits false.
    Q_EMIT quitado(true);
}

void Acciones::quitarEmulador()
{
    Modulo &m = modulo_;
    const int s = selectores_.sistema();
    const QString nombre = selectores_.nombreEmulador();
    if (selectores_.emulador() < 0 ||
        !confirmar(ventana_, m.textos, Texto::Msg_BorrarEmu0, Texto::Msg_BorrarEmu1, nombre)) {
        selectores_.enfocarEmulador();
        return;
    }
    // Computed before the removal, while the catalogue still has the emulator.
    const PosicionesSeleccion posiciones = posicionesSinEmulador(m.catalogo, s);
    if (const Status hecho = QuitaEmulador(m.carpetaPrograma, selectores_.nombreSistema(), nombre);
        !hecho.ok()) {
        noGrabado(ventana_, m, hecho.failure(), kArchivoCatalogo);
        selectores_.enfocarEmulador();
        return;
    }
    fijarPosiciones(m.configuracion, posiciones);
    Q_EMIT quitado(false);
}

}  // namespace kv
