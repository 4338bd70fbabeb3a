// Launching the selected game.
#include "ui/portada/portada.h"

#include "core/launch/lanzamiento.h"
#include "core/modulo.h"
#include "ui/dialogs/caja.h"

#include <QApplication>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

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

Espera Portada::esperaEmulador()
{
    Espera espera;
    espera.mensajeFinDOS = modulo_.configuracion.MensajeFinDOS;
    espera.nombrePrograma = modulo_.NombrePrograma;
    espera.pasada = [this] {
        colorearTexto(TXT_Info, Qt::black);
        LLena_INFO();
    };
    return espera;
}

void Portada::avisar(Texto titulo, Texto texto)
{
    Caja caja(modulo_, this);
    caja.setWindowTitle(modulo_.textos[titulo]);
    caja.disponer(Caja::Disposicion::AvisoVolver, modulo_.textos[texto], modulo_.textos[Texto::TXT_Aceptar],
                  modulo_.textos[Texto::TXT_Volver]);
    caja.exec();
    QCoreApplication::processEvents();
}

PeticionLanzamiento Portada::peticionLanzamiento(const EntradaJuego &juego) const
{
    const Modulo &m = modulo_;
    PeticionLanzamiento p{
        *emuladorMostrado(), juego, m.catalogo.patrones(sistemaSeleccionado()), {}, carpetaExtraccion()};
    if (const Result<QStringList> roms = leerArchivoRoms(m.carpetaPrograma); roms.ok())
        p.lineasRoms = roms.value();
    return p;
}

void Portada::Jugar()
{
    Modulo &m = modulo_;
    const std::optional<EntradaJuego> juego = juegoSeleccionado();
    if (!juego || juego->texto.isEmpty() || !emuladorMostrado())
        return;
    const PeticionLanzamiento peticion = peticionLanzamiento(*juego);
    m.TipoEmulador = peticion.emulador.tipo;
    colorearTexto(TXT_Info, QColor(kRojoOscuro));
    TXT_Info->setText(m.textos[Texto::TXT_Cargando].toUpper());

    const PlanLanzamiento plan = planificarLanzamiento(peticion);
    m.NombrePrograma = plan.nombrePrograma;
    ejecutarLanzamiento(plan, llamadasLanzamiento());

    colorearTexto(TXT_Info, QApplication::palette().color(QPalette::WindowText));
    seleccionarEntrada(juego->archivo);
    Lista1->setFocus();
    // A program that never ran left the loading text: the line is the game's again.
    LLena_INFO();
    if (!Lista1->currentItem())
        TXT_Info->setText(m.textos[Texto::TXT_NingunaROM]);
}

LlamadasLanzamiento Portada::llamadasLanzamiento()
{
    const TextosIdioma &t = modulo_.textos;
    LlamadasLanzamiento llamadas;
    llamadas.preguntarReemplazo = [this](const QString &archivo, Reemplazo alCerrar) {
        return preguntarReemplazo(this, archivo, alCerrar);
    };
    llamadas.mostrarFalloZip = [this](int numero) {
        informar(tituloPrograma(), QString::number(numero), {});
    };
    llamadas.mostrarProgreso = [this, &t](int porcentaje) {
        TXT_Info->setText(t[Texto::TXT_Extrayendo] + u' ' + QString::number(porcentaje) + u'%');
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    llamadas.avisarSinRom = [this] { avisar(Texto::Msg_ZipSinRoms0, Texto::Msg_ZipSinRoms1); };
    llamadas.avisarJuegoComoOpcion = [this] { avisar(Texto::Msg_JuegoOpcion0, Texto::Msg_JuegoOpcion1); };
    llamadas.avisarNombreIlegible = [this] { avisar(Texto::Msg_NoArranca0, Texto::Msg_NomIlegible1); };
    llamadas.avisarNoArranca = [this](const QString &programa, int numero) { noArranca({numero, programa}); };
    llamadas.avisarFalloEmulador = [this, &t](int estado, const QByteArray &errores) {
        informar(t[Texto::Msg_FalloEmu0], t[Texto::Msg_FalloEmu1] + u' ' + QString::number(estado) + u'.',
                 lastLines(errores));
    };
    llamadas.espera = esperaEmulador();
    return llamadas;
}

void Portada::informar(const QString &titulo, const QString &texto, const QString &detalle)
{
    mostrarMensaje(modulo_.textos, this, titulo, texto, detalle);
}

}  // namespace kv
