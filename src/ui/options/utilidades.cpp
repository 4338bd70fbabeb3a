/*
 * Runs the utilities window's three jobs inside its click handlers: converting screenshots with an
 * external program, importing game names through importar, and reading another front-end's
 * records. The conversion and the name imports run between bloquear(true) and bloquear(false).
 * bloquear sets ocupado_ so that done refuses to close, turns off the other buttons and clears
 * cancelar_. Each job emits its signal before its report box, so the main window is already
 * updated under it. The two optionals given to the constructor set what can run: without a
 * screenshot folder convertir does nothing, and without an import request the import buttons and
 * the replace box stay disabled.
 */
#include "ui/options/utilidades.h"

#include "core/launch/conversion.h"
#include "core/modulo.h"
#include "core/platform/programs.h"
#include "core/roms/fichasajenas.h"
#include "ui/dialogs/caja.h"
#include "ui/dialogs/cajadetalle.h"
#include "ui/dialogs/examinar.h"
#include "ui/dialogs/fichas.h"
#include "ui/skin/controles.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The bar's steps when the list's size is known.
constexpr int kPasosProgreso = 1000;

}  // namespace

Utilidades::Utilidades(Modulo &modulo, std::optional<QString> carpetaCapturas,
                       std::optional<PeticionNombres> importacion, QWidget *parent)
    : DialogoMosaico(parent), modulo_(modulo), carpeta_(std::move(carpetaCapturas)),
      importacion_(std::move(importacion))
{
    setFixedSize(twips(2130), twips(4290));
    crearControles();
    conectar();
    const TextosIdioma &t = modulo_.textos;
    setWindowTitle(t[Texto::TXT_TituloUtil]);
    TXT_Convertir->setText(t[Texto::TXT_Convertir]);
    TXT_Importar->setText(t[Texto::TXT_Importar]);
    BotonMAME->setText(t[Texto::TXT_DesdeMAME]);
    BotonArchivo->setText(t[Texto::TXT_DesdeArchivo]);
    TXT_Reemplazar->setText(t[Texto::TXT_Reemplazar]);
    BotonCancelar->setText(t[Texto::TXT_Cancelar]);
    TXT_Volver->setText(t[Texto::TXT_Volver]);
    BotonFichas->setText(t[Texto::TXT_DesdeFrontend]);
    // Sets the starting state: the import buttons and the replace box are enabled only when an
    // import request was given, cancel is disabled, and the bar is empty.
    bloquear(false);
}

void Utilidades::crearControles()
{
    TXT_Convertir = rotulo(this, u"TXT_Convertir"_s, twips(120, 60, 1890, 585));
    colorearTexto(TXT_Convertir, QColor(255, 192, 128));
    Boton1 = botonOK(this, u"Boton1"_s, twips(780, 660, 570, 285));
    TXT_Progreso = rotulo(this, u"TXT_Progreso"_s, twips(120, 960, 1890, 195), Qt::AlignHCenter);
    separador(this, twips(1170));

    TXT_Importar = rotulo(this, u"TXT_Importar"_s, twips(120, 1230, 1890, 390));
    colorearTexto(TXT_Importar, QColor(255, 192, 128));
    BotonMAME = botonTexto(this, u"BotonMAME"_s, twips(120, 1650, 900, 300), QString());
    BotonArchivo = botonTexto(this, u"BotonArchivo"_s, twips(1110, 1650, 900, 300), QString());
    CheckReemplazar = new QCheckBox(this);
    CheckReemplazar->setObjectName(u"CheckReemplazar"_s);
    CheckReemplazar->setGeometry(twips(120, 2175, 270, 270));
    TXT_Reemplazar = rotulo(this, u"TXT_Reemplazar"_s, twips(450, 2010, 1560, 600));
    // The caption ticks the box, as a check box's own text would.
    TXT_Reemplazar->setBuddy(CheckReemplazar);
    BotonFichas = botonTexto(this, u"BotonFichas"_s, twips(120, 2670, 1890, 300), QString());
    Progreso = new QProgressBar(this);
    Progreso->setObjectName(u"Progreso"_s);
    Progreso->setGeometry(twips(120, 3120, 1170, 240));
    Progreso->setAlignment(Qt::AlignCenter);
    BotonCancelar = botonTexto(this, u"BotonCancelar"_s, twips(1350, 3090, 660, 300), QString());
    separador(this, twips(3450));

    Flecha2 = botonImagen(this, u"Flecha2"_s, u"flecha"_s, twips(825), twips(3510));
    TXT_Volver = etiquetaBoton(this, u"TXT_Volver"_s, twips(585, 4020, 960, 210), QString());
}

void Utilidades::conectar()
{
    connect(Boton1, &QPushButton::clicked, this, &Utilidades::convertir);
    connect(BotonMAME, &QPushButton::clicked, this, &Utilidades::importarDeMame);
    connect(BotonArchivo, &QPushButton::clicked, this, &Utilidades::importarDeArchivo);
    connect(BotonFichas, &QPushButton::clicked, this, &Utilidades::importarFichas);
    // Only raises the flag; avanzar returns false on its next call, which tells the import to
    // stop.
    connect(BotonCancelar, &QPushButton::clicked, this, [this] { cancelar_ = true; });
    connect(Flecha2, &BotonImagen::soltado, this, &Utilidades::accept);
}

// Neither the window manager nor Escape may close the window under a running conversion or
// import.
void Utilidades::done(int resultado)
{
    // accept and reject both end here, so this one check covers the back arrow, Escape and the
    // window's close button.
    if (!ocupado_)
        DialogoMosaico::done(resultado);
}

void Utilidades::convertir()
{
    // No screenshot folder was given: the button does nothing.
    if (!carpeta_)
        return;
    // Names are taken once, before anything runs; an empty list gives a warning and starts no
    // conversion.
    const QStringList nombres = capturasPCX(*carpeta_);
    if (nombres.isEmpty()) {
        avisarNingunPCX();
        return;
    }
    bloquear(true);
    // The converter runs hidden, and the wait is given the end-of-session word set in the advanced
    // options.
    const Espera espera{.oculta = true,
                        .mensajeFinDOS = modulo_.configuracion.MensajeFinDOS,
                        .nombrePrograma = u"CVTGIF15"_s,
                        .pasada = {}};
    const ResultadoConversion resultado = convertirCapturas(
        modulo_.carpetaPrograma + u"/cvtgif15"_s, *carpeta_, nombres, espera, [this](int hechas, int total) {
            TXT_Progreso->setText(QString::number(hechas) + u" / "_s + QString::number(total));
        });
    // Unlocked before the signal and the report, so the window is usable again once the report box
    // is dismissed.
    bloquear(false);
    Q_EMIT convertidas();
    informar(resultado);
}

void Utilidades::importarDeMame()
{
    // No MAME program was found: a box says so and nothing is imported.
    const QString mame = findProgram(u"mame"_s);
    if (mame.isEmpty()) {
        const TextosIdioma &t = modulo_.textos;
        (void)preguntar(this, t, Caja::Disposicion::AvisoVolver, Texto::Msg_ImpFallo0,
                        t[Texto::Msg_SinMAME1]);
        return;
    }
    // The lambda holds mame by reference, which works because importar calls it before returning,
    // while mame still exists.
    importar(mame, [&](const PeticionNombres &peticion, const FuncionProgresoNombres &progreso) {
        return importarNombresMame(peticion, mame, progreso);
    });
}

void Utilidades::importarDeArchivo()
{
    // The file dialog starts in the request's ROM folder, or with an empty path when there is no
    // request.
    const std::optional<QString> archivo = examinar(
        modulo_, this, ModoExaminar::Lista, importacion_ ? importacion_->lista.carpetaRoms : QString());
    if (!archivo)
        return;
    importar(*archivo, [&](const PeticionNombres &peticion, const FuncionProgresoNombres &progreso) {
        return importarNombresArchivo(peticion, *archivo, progreso);
    });
}

void Utilidades::importarFichas()
{
    // The front-end's records need the request's system and ROM folder, so without a request
    // nothing happens.
    if (!importacion_)
        return;
    const std::optional<QString> archivo =
        examinar(modulo_, this, ModoExaminar::Lista, importacion_->lista.carpetaRoms);
    if (!archivo)
        return;
    const TextosIdioma &t = modulo_.textos;
    std::optional<RechazoLista> rechazo;
    // When the reader refuses the list it fills rechazo, and the failure box then says where and
    // why.
    const Result<QList<FichaAjena>> leidas = leerFichasAjenas(*archivo, rechazo);
    if (!leidas.ok()) {
        // The failure number follows the text, as in "(ERR 5)", and below it comes the refusal or
        // the file's path.
        mostrarMensaje(t, this, t[Texto::Msg_ImpFallo0],
                       t[Texto::Msg_ImpNada1] + u" (ERR "_s + QString::number(leidas.failure().number) + u')',
                       rechazo ? textoRechazoLista(t, *archivo, *rechazo) : *archivo);
        return;
    }
    // Matched against the folder as it is now, every game of it, whatever the list's view.
    QStringList archivos;
    // The scan runs without bloquear and with an empty progress callback, so the window does not
    // update until it ends.
    for (const EntradaJuego &e :
         escanearRoms(importacion_->lista, BaseRoms{}, [](const ProgresoLista &) {}).entradas)
        archivos.append(e.archivo);
    const InformeFichas informe =
        juntarFichas(leidas.value(), archivos, importacion_->sistema, modulo_.fichas);
    // Records are written only when at least one was taken; a failed write stops here, before the
    // signal and the report.
    if (informe.tomadas > 0 && !grabarFichas(this, modulo_))
        return;
    Q_EMIT fichasImportadas();
    (void)preguntar(this, t, Caja::Disposicion::Informe, Texto::Msg_FichasImp0,
                    textoInformeFichas(t, informe));
}

void Utilidades::importar(const QString &origen,
                          const std::function<ResultadoNombres(const PeticionNombres &,
                                                               const FuncionProgresoNombres &)> &importacion)
{
    if (!importacion_)
        return;
    // A copy, so the replace box's state at this press never changes the stored request.
    PeticionNombres peticion = *importacion_;
    peticion.reemplazar = CheckReemplazar->isChecked();
    bloquear(true);
    const ResultadoNombres resultado =
        importacion(peticion, [this](const ProgresoNombres &p) { return avanzar(p); });
    bloquear(false);
    // New names are announced only after a full, successful read; a cancelled or failed import
    // still gets its report below.
    if (resultado.ok() && !resultado.value().cancelado)
        Q_EMIT nombresImportados();
    informarImportacion(origen, resultado);
}

// The window stays alive under the import: its events, the cancel button's click among them,
// are let through between two pieces of work. The bar counts the games read, which also shows
// a running program's list going on, whose end is not known (a busy bar would show no text).
bool Utilidades::avanzar(const ProgresoNombres &progreso)
{
    // Scaled to the bar's 1000 steps: 30 read of 120 gives 250. Without a known total the value
    // stays where it was and only the text changes.
    if (progreso.total > 0)
        Progreso->setValue(static_cast<int>(progreso.leidos * kPasosProgreso / progreso.total));
    Progreso->setFormat(modulo_.textos[Texto::TXT_ImpLeidos] + u' ' + QString::number(progreso.juegosFuente));
    Progreso->setTextVisible(true);
    QCoreApplication::processEvents();
    // False once cancel has been clicked, which asks the import to stop.
    return !cancelar_;
}

void Utilidades::bloquear(bool ocupado)
{
    ocupado_ = ocupado;
    // Cleared at each start and end, so a cancel click from an earlier run never stops the next
    // one.
    cancelar_ = false;
    setCursor(ocupado ? Qt::WaitCursor : Qt::ArrowCursor);
    Boton1->setEnabled(!ocupado);
    Flecha2->setEnabled(!ocupado);
    BotonMAME->setEnabled(!ocupado && importacion_.has_value());
    BotonArchivo->setEnabled(!ocupado && importacion_.has_value());
    BotonFichas->setEnabled(!ocupado && importacion_.has_value());
    CheckReemplazar->setEnabled(!ocupado && importacion_.has_value());
    BotonCancelar->setEnabled(ocupado);
    // Without this, the window's wait cursor would also show over the cancel button.
    BotonCancelar->setCursor(Qt::ArrowCursor);
    // Each start and end puts the bar back at zero of 1000 steps, with its text hidden.
    Progreso->setRange(0, kPasosProgreso);
    Progreso->setValue(0);
    Progreso->setTextVisible(false);
    TXT_Progreso->clear();
}

void Utilidades::avisarNingunPCX()
{
    const TextosIdioma &t = modulo_.textos;
    Caja::Pregunta aviso{Caja::Disposicion::AvisoVolver, t[Texto::Msg_NingunPCX0], t[Texto::Msg_NingunPCX1],
                         t[Texto::TXT_Aceptar], t[Texto::TXT_Volver]};
    aviso.volverMasAbajo = true;
    (void)preguntar(this, aviso);
}

void Utilidades::informar(const ResultadoConversion &resultado)
{
    (void)preguntar(this, modulo_.textos, Caja::Disposicion::Informe, Texto::Msg_IMGTransXX,
                    informeConversion(modulo_.textos, resultado));
}

void Utilidades::informarImportacion(const QString &origen, const ResultadoNombres &resultado)
{
    const TextosIdioma &t = modulo_.textos;
    if (!resultado.ok()) {
        // The number says what went wrong, for the guide's list of messages; below it, MAME's own
        // words when MAME failed, or the list that was read, and where and why it was refused.
        const Failure &fallo = resultado.failure();
        mostrarMensaje(t, this, t[Texto::Msg_ImpFallo0],
                       t[Texto::Msg_ImpNada1] + u" (ERR "_s + QString::number(fallo.number) + u')',
                       fallo.number == err::ProgramFailed ? fallo.detail
                       : resultado.rechazo()              ? textoRechazoLista(t, origen, *resultado.rechazo())
                                                          : origen);
        return;
    }
    // A cancelled import has written nothing new, so it gets the same "nothing imported" text
    // under its own title.
    if (resultado.value().cancelado) {
        (void)preguntar(this, t, Caja::Disposicion::AvisoVolver, Texto::Msg_ImpCancelado0,
                        t[Texto::Msg_ImpNada1]);
        return;
    }
    (void)preguntar(this, t, Caja::Disposicion::Informe, Texto::Msg_Importado0,
                    textoInformeNombres(t, resultado.value()));
    // Offered only after a full, successful import, and only after its report box is closed.
    ofrecerOcultar(resultado.value().noSonJuegos);
}

// A choice, never forced: a user may play a BIOS's own menu.
void Utilidades::ofrecerOcultar(const QStringList &noSonJuegos)
{
    const TextosIdioma &t = modulo_.textos;
    QStringList visibles;
    // Sets that are already hidden are left out of both the count and the question; if none
    // remain, nothing is asked.
    for (const QString &archivo : noSonJuegos) {
        if (!modulo_.fichas.de(importacion_->sistema).value(archivo).oculto)
            visibles.append(archivo);
    }
    // The count fills the question's text; going back in the box leaves every record as it was.
    if (visibles.isEmpty() || !preguntar(this, t, Caja::Disposicion::Pregunta, Texto::Msg_OcultarBios0,
                                         t[Texto::Msg_OcultarBios1].arg(visibles.size())))
        return;
    // Each set gets a record through ficha() if it had none, and is marked hidden.
    for (const QString &archivo : std::as_const(visibles))
        modulo_.fichas.ficha(importacion_->sistema, archivo).oculto = true;
    (void)grabarFichas(this, modulo_);
    // Emitted whatever grabarFichas returned, since the marks in memory have already changed.
    Q_EMIT fichasImportadas();
}

}  // namespace kv
