#pragma once

#include "core/catalogue/catalogo.h"
#include "core/launch/descompresor.h"
#include "core/launch/espera.h"
#include "core/launch/lineacomando.h"
#include "core/roms/listaroms.h"

#include <functional>
#include <optional>

namespace kv {

// What a launch starts from: plain values that the window reads from its controls and the
// data files.
struct PeticionLanzamiento {
    QString sistema;  // as Combo1 shows it: a game's parameters are kept per system and emulator
    Emulador emulador;
    EntradaJuego juego;         // the selected list entry
    QStringList patrones;       // the system's extension patterns
    QStringList lineasRoms;     // Kaveli.rom, for the game's specific parameters
    QString carpetaExtraccion;  // where zipped games of kind 0 are unpacked
};

// An archive unpacked before the start.
struct Desempaquetado {
    enum class Destino {
        // The extraction folder, ours alone: made private to this user, removed afterwards,
        // and the file to start is chosen among the files it then holds.
        Extraccion,
        // A game folder inside the emulator folder: unpacked into even when it was there
        // before, asking before a file is replaced, and removed only when the launch made it.
        CarpetaJuego,
    };
    Destino destino = Destino::Extraccion;
    QString archivo;
    QString carpeta;
};

// What a launch does, decided before anything is touched.
struct PlanLanzamiento {
    QString limpiarAntes;  // what an earlier launch may have left, cleared first
    std::optional<Desempaquetado> desempaquetar;
    QStringList patrones;          // to choose the unpacked file to start
    DatosLanzamiento datos;        // the command line, once the unpacked file is known
    QString carpetaTrabajo;        // the emulator folder, where the program starts; empty: ours
    QString nombrePrograma;        // the program's base name, for its finished window
    bool iniciar = false;          // a kind the program does not know starts nothing
    bool juegoComoOpcion = false;  // nor does a set name the emulator would read as an option
    bool nombreIlegible = false;   // nor a game whose name is no text: its path would name nothing
};

[[nodiscard]] PlanLanzamiento planificarLanzamiento(const PeticionLanzamiento &peticion);

// What the launch asks of the window while it runs.
struct LlamadasLanzamiento {
    // An unpacked file would replace one already there; `alCerrar` is the answer that closing
    // the question gives: replace in a folder of the launch's own, keep in the user's.
    std::function<Reemplazo(const QString &archivo, Reemplazo alCerrar)> preguntarReemplazo;
    std::function<void(int numero)> mostrarFalloZip;
    std::function<void(int porcentaje)> mostrarProgreso;  // while a large archive unpacks
    std::function<void()> avisarSinRom;                   // no unpacked file is a game of the system
    std::function<void()> avisarJuegoComoOpcion;
    std::function<void()> avisarNombreIlegible;
    // Told now and then while a large folder is removed, so that the window keeps drawing.
    std::function<void()> atender;
    // The program could not be started: err::FileNotFound or err::PermissionDenied.
    std::function<void(const QString &programa, int numero)> avisarNoArranca;
    // It failed, as emuladorFallido tells: its status, the command line that started it and the
    // end of its error output.
    std::function<void(int estado, const QString &linea, const QByteArray &errores)> avisarFalloEmulador;
    // The program is started (true) and has ended (false): meanwhile the game controllers
    // are its own.
    std::function<void(bool corriendo)> enMarcha;
    // The program ran for `ms` and did not fail (emuladorFallido): the game was played.
    std::function<void(qint64 ms)> jugado;
    Espera espera;  // its nombrePrograma comes from the plan
};

// Whether an emulator that ended failed to run its game, and is explained to the user: it
// ended with a non-zero status (or was killed) and either did so at once (a wrong parameter
// says nothing, most likely), or wrote to its error output in its last moments. The reason a
// program gives for failing is the last thing it writes, however long it took to get there
// (MAME checks a set for seconds before "Required files are missing"); a long game that ends
// with a status of its own after writing only start-up warnings raises no box.
[[nodiscard]] bool emuladorFallido(const ProcessEnd &fin);
inline constexpr qint64 kFalloInmediatoMs = 2000;
inline constexpr qint64 kUltimasPalabrasMs = 15000;

// Carries the plan out: clears, unpacks, starts the program and waits for it, cleans up. A
// step that fails is skipped and the launch goes on; a program that cannot start, or that
// fails at once, is reported.
void ejecutarLanzamiento(const PlanLanzamiento &plan, const LlamadasLanzamiento &llamadas);

}  // namespace kv
