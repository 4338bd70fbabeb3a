// Launching the selected game.
#include "ui/portada/portada.h"

#include "core/launch/lanzamiento.h"
#include "core/modulo.h"
#include "core/platform/gamepad.h"
#include "ui/dialogs/caja.h"
#include "ui/dialogs/fichas.h"
#include "ui/portada/paneljuegos.h"
#include "ui/portada/selectores.h"
#include "ui/portada/television.h"
#include "ui/skin/skin.h"

#include <QApplication>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Yes gives Si, No gives No and Cancel gives Ninguno; closing the box acts as No when alCerrar is
// No, and as Yes otherwise.
Reemplazo preguntarReemplazo(QWidget *parent, const QString &archivo, Reemplazo alCerrar)
{
    QMessageBox box(QMessageBox::NoIcon, u"Extraer - El archivo ya existe"_s,
                    u"¿Sobreescribir "_s + archivo + u'?',
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    // A path may hold anything, markup included.
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(alCerrar == Reemplazo::No ? QMessageBox::No : QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::No:
        return Reemplazo::No;
    case QMessageBox::Cancel:
        return Reemplazo::Ninguno;
    default:
        return Reemplazo::Si;
    }
}

}  // namespace

Espera Portada::esperaPrograma(const QString &nombrePrograma)
{
    Espera espera;
    espera.mensajeFinDOS = modulo_.configuracion.MensajeFinDOS;
    espera.nombrePrograma = nombrePrograma;
    // After each wait the line goes back to black and is filled with the game's information again.
    espera.pasada = [this] {
        tv_->colorearInfo(Qt::black);
        LLena_INFO();
    };
    return espera;
}

// Needs a selected game with non-empty text and a shown emulator; any other case does nothing.
void Portada::Jugar()
{
    Modulo &m = modulo_;
    const EntradaJuego *juego = panel_->seleccionado();
    const std::optional<Emulador> emulador = selectores_->emuladorMostrado();
    if (!juego || juego->texto.isEmpty() || !emulador)
        return;
    PeticionLanzamiento peticion{
        selectores_->nombreSistema(), *emulador, *juego, m.catalogo.patrones(selectores_->sistema()), {},
        carpetaExtraccion()};
    // A ROM file that cannot be read leaves lineasRoms empty, and the launch goes on.
    if (const Result<QStringList> roms = leerArchivoRoms(m.carpetaPrograma); roms.ok())
        peticion.lineasRoms = roms.value();
    tv_->colorearInfo(QColor(kRojoOscuro));
    tv_->ponerInfo(m.textos[Texto::TXT_Cargando].toUpper());

    const PlanLanzamiento plan = planificarLanzamiento(peticion);
    LlamadasLanzamiento llamadas = llamadasLanzamiento();
    bool jugado = false;
    // Captures locals by reference, which holds because llamadas lives only inside this call; the
    // play time is added to that system's card for the game, with the time in UTC.
    llamadas.jugado = [&](qint64 ms) {
        anotarPartida(m.fichas.ficha(peticion.sistema, peticion.juego.archivo), ms,
                      QDateTime::currentDateTimeUtc());
        jugado = true;
    };
    // True for the whole span of the launch and false again once it returns.
    jugando_ = true;
    ejecutarLanzamiento(plan, llamadas);
    jugando_ = false;
    // Cards are saved and the view redrawn only when a game was played.
    if (jugado) {
        (void)grabarFichas(this, m);
        // The recently and most played views change their order.
        panel_->verVista();
    }

    // The information line takes the palette's text colour again.
    tv_->colorearInfo(QApplication::palette().color(QPalette::WindowText));
    // The list may have been filled again meanwhile: the request keeps the game's own copy.
    panel_->seleccionar(peticion.juego.archivo);
    panel_->enfocar();
    // A program that never ran left the loading text: the line is the game's again.
    LLena_INFO();
    if (!panel_->seleccionado())
        tv_->ponerInfo(m.textos[Texto::TXT_NingunaROM]);
    // The game may have saved a screenshot, or files beside it.
    refrescarSiCambio();
}

// The callbacks capture this and the texts, which belong to the window and last as long as it
// does.
LlamadasLanzamiento Portada::llamadasLanzamiento()
{
    const TextosIdioma &t = modulo_.textos;
    const auto avisar = [this, &t](Texto titulo, Texto texto) {
        (void)preguntar(this, t, Caja::Disposicion::AvisoVolver, titulo, t[texto]);
        QCoreApplication::processEvents();
    };
    LlamadasLanzamiento llamadas;
    llamadas.preguntarReemplazo = [this](const QString &archivo, Reemplazo alCerrar) {
        return preguntarReemplazo(this, archivo, alCerrar);
    };
    // The box shows the number, followed by ": " and the reason when motivoFalloZip knows one.
    llamadas.mostrarFalloZip = [this, &t](int numero) {
        const std::optional<Texto> motivo = motivoFalloZip(numero);
        mostrarMensaje(t, this, tituloPrograma(),
                       QString::number(numero) + (motivo ? u": "_s + t[*motivo] : QString()), {});
    };
    // Paints the window during long steps while user input waits, so no click or key acts in the
    // middle of a launch.
    llamadas.atender = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    llamadas.mostrarProgreso = [this, &t](int porcentaje) {
        // For 40 it shows the extracting text, a space and 40%.
        tv_->ponerInfo(t[Texto::TXT_Extrayendo] + u' ' + QString::number(porcentaje) + u'%');
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    llamadas.avisarSinRom = [avisar] { avisar(Texto::Msg_ZipSinRoms0, Texto::Msg_ZipSinRoms1); };
    llamadas.avisarJuegoComoOpcion = [avisar] { avisar(Texto::Msg_JuegoOpcion0, Texto::Msg_JuegoOpcion1); };
    llamadas.avisarNombreIlegible = [avisar] { avisar(Texto::Msg_NoArranca0, Texto::Msg_NomIlegible1); };
    llamadas.avisarNoArranca = [this, &t](const QString &programa, int numero) {
        noArranca(t, this, {numero, programa});
    };
    // What was started goes with what it said, so that a wrong parameter can be seen.
    llamadas.avisarFalloEmulador = [this, &t](int estado, const QString &linea, const QByteArray &errores) {
        mostrarMensaje(t, this, t[Texto::Msg_FalloEmu0],
                       t[Texto::Msg_FalloEmu1] + u' ' + QString::number(estado) + u'.',
                       linea + u"\n\n"_s + lastLines(errores));
    };
    // The gamepad is paused while the program runs and resumed when it ends.
    llamadas.enMarcha = [this](bool corriendo) {
        if (corriendo)
            mando_->pause();
        else
            mando_->resume();
    };
    // The program's name comes with the plan.
    llamadas.espera = esperaPrograma({});
    return llamadas;
}

}  // namespace kv
