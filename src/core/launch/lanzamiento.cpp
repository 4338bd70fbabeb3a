#include "core/launch/lanzamiento.h"

#include "core/base/folders.h"
#include "core/base/textfile.h"
#include "core/roms/acciones.h"
#include "core/roms/baseroms.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// A large archive reports its progress a few times a second, not for every block.
constexpr qint64 kIntervaloProgresoMs = 100;

DatosLanzamiento datosLanzamiento(const PeticionLanzamiento &p)
{
    DatosLanzamiento d;
    d.emulador = p.emulador;
    if (p.emulador.tipo.programaSolo())
        return d;
    d.descrito = p.juego.descrita();
    d.nombreJuego = (d.descrito ? p.juego.nombre : p.juego.texto).toLower();
    d.archivoJuego = p.juego.archivo;
    d.parametros =
        LeerParametrosEmulador(p.lineasRoms, claveParametros(p.juego), p.sistema, p.emulador.nombre);
    return d;
}

std::optional<Desempaquetado> desempaquetado(const PeticionLanzamiento &p, const DatosLanzamiento &d)
{
    const Emulador &e = d.emulador;
    const PasoJuego paso = e.tipo.pasoJuego(e.nombre);
    if (paso == PasoJuego::Ruta && archivoJuego(d.nombreJuego) != Archivo::Ninguno)
        return Desempaquetado{Desempaquetado::Destino::Extraccion, e.ROM + d.archivoJuego,
                              p.carpetaExtraccion};
    if (paso != PasoJuego::CarpetaJuego)
        return std::nullopt;
    const QString nombreCarpeta = d.descrito ? d.nombreJuego : nombreBase(d.nombreJuego);
    // A kind-2 game folder is made inside the emulator folder: a name that would lead elsewhere
    // unpacks nothing.
    if (!isSingleName(nombreCarpeta))
        return std::nullopt;
    return Desempaquetado{Desempaquetado::Destino::CarpetaJuego, e.ROM + d.archivoJuego,
                          carpetaEmulador(e.EXE) + nombreCarpeta};
}

// Unpacks as the plan says; returns whether the folder is the launch's to remove afterwards.
bool desempaquetar(const Desempaquetado &u, const LlamadasLanzamiento &llamadas)
{
    const bool extraccion = u.destino == Desempaquetado::Destino::Extraccion;
    const bool nuestra = extraccion ? crearCarpetaPropia(u.carpeta) : QDir().mkdir(u.carpeta);
    if (extraccion && !nuestra) {
        // Not a missing game: the folder could not be ours to write.
        if (llamadas.mostrarFalloZip)
            llamadas.mostrarFalloZip(unzip::Escritura);
        return false;
    }
    // A game folder that was there before holds the user's files: closing the question keeps them.
    const Reemplazo alCerrar = extraccion || nuestra ? Reemplazo::Si : Reemplazo::No;
    QElapsedTimer reloj;
    reloj.start();
    const int resultado = DescomprimirZip(
        u.archivo, u.carpeta, {.preguntar = true},
        [&](const QString &archivo) {
            return llamadas.preguntarReemplazo ? llamadas.preguntarReemplazo(archivo, alCerrar) : alCerrar;
        },
        [&](qint64 hechos, qint64 total) {
            // Told for every entry: the window gets its turn however the archive is made.
            if (!llamadas.mostrarProgreso || reloj.elapsed() < kIntervaloProgresoMs)
                return;
            reloj.restart();
            llamadas.mostrarProgreso(total > 0 ? static_cast<int>(std::min<qint64>(100, hechos * 100 / total))
                                               : 0);
        });
    if (resultado != unzip::Bien && llamadas.mostrarFalloZip)
        llamadas.mostrarFalloZip(resultado);
    return nuestra;
}

// Removing what a large archive unpacked takes seconds: the window gets its turn meanwhile.
void limpiar(const QString &carpeta, const LlamadasLanzamiento &llamadas)
{
    QElapsedTimer reloj;
    reloj.start();
    limpiarCarpeta(carpeta, [&] {
        if (llamadas.atender && reloj.elapsed() >= kIntervaloProgresoMs) {
            reloj.restart();
            llamadas.atender();
        }
    });
}

void iniciar(const PlanLanzamiento &plan, const DatosLanzamiento &datos, const LlamadasLanzamiento &llamadas)
{
    const LineaComando linea = construirLinea(datos);
    Command programa = linea.programa;
    // A folder that is not there starts the program where we are, rather than not at all.
    if (QFileInfo(plan.carpetaTrabajo).isDir())
        programa.workingFolder = plan.carpetaTrabajo;
    Espera espera = llamadas.espera;
    espera.nombrePrograma = plan.nombrePrograma;
    if (llamadas.enMarcha)
        llamadas.enMarcha(true);
    const Result<ProcessEnd> fin = EjecutaYEspera(programa, espera);
    if (llamadas.enMarcha)
        llamadas.enMarcha(false);
    if (!fin.ok()) {
        if (llamadas.avisarNoArranca)
            llamadas.avisarNoArranca(programa.program, fin.failure().number);
        return;
    }
    if (emuladorFallido(fin.value())) {
        if (llamadas.avisarFalloEmulador)
            llamadas.avisarFalloEmulador(fin.value().exitCode, linea.texto, fin.value().errorTail);
    } else if (llamadas.jugado) {
        llamadas.jugado(fin.value().elapsedMs);
    }
}

}  // namespace

bool emuladorFallido(const ProcessEnd &fin)
{
    const bool palabrasFinales =
        fin.lastErrorMs >= 0 && fin.elapsedMs - fin.lastErrorMs <= kUltimasPalabrasMs;
    return fin.failed() && (fin.elapsedMs < kFalloInmediatoMs || palabrasFinales);
}

PlanLanzamiento planificarLanzamiento(const PeticionLanzamiento &peticion)
{
    PlanLanzamiento plan;
    plan.limpiarAntes = peticion.carpetaExtraccion;
    plan.datos = datosLanzamiento(peticion);
    plan.nombrePrograma = nombreBase(nombreEjecutable(peticion.emulador.EXE));
    plan.juegoComoOpcion = construirLinea(plan.datos).juegoComoOpcion;
    // Arguments are text: a name whose bytes are not UTF-8 cannot be handed over as it is.
    plan.nombreIlegible = !peticion.emulador.tipo.programaSolo() && !peticion.juego.nativo.isEmpty();
    plan.iniciar = peticion.emulador.tipo.conocido() && !plan.juegoComoOpcion && !plan.nombreIlegible;
    if (!plan.iniciar || peticion.emulador.tipo.programaSolo())
        return plan;
    plan.carpetaTrabajo = carpetaEmulador(peticion.emulador.EXE);
    plan.desempaquetar = desempaquetado(peticion, plan.datos);
    if (plan.desempaquetar && plan.desempaquetar->destino == Desempaquetado::Destino::Extraccion)
        plan.patrones = peticion.patrones;
    return plan;
}

void ejecutarLanzamiento(const PlanLanzamiento &plan, const LlamadasLanzamiento &llamadas)
{
    limpiar(plan.limpiarAntes, llamadas);
    if (plan.juegoComoOpcion && llamadas.avisarJuegoComoOpcion)
        llamadas.avisarJuegoComoOpcion();
    if (plan.nombreIlegible && llamadas.avisarNombreIlegible)
        llamadas.avisarNombreIlegible();
    if (!plan.iniciar)
        return;
    if (!plan.desempaquetar) {
        iniciar(plan, plan.datos, llamadas);
        return;
    }
    const Desempaquetado &u = *plan.desempaquetar;
    const bool nuestra = desempaquetar(u, llamadas);
    if (u.destino == Desempaquetado::Destino::CarpetaJuego) {
        iniciar(plan, plan.datos, llamadas);
        if (nuestra)
            limpiar(u.carpeta, llamadas);
        return;
    }
    DatosLanzamiento datos = plan.datos;
    if (nuestra)
        datos.archivoDescomprimido = elegirArchivoDescomprimido(u.carpeta, plan.patrones);
    if (!datos.archivoDescomprimido.isEmpty())
        iniciar(plan, datos, llamadas);
    else if (nuestra && llamadas.avisarSinRom)
        llamadas.avisarSinRom();
    limpiar(u.carpeta, llamadas);
}

}  // namespace kv
