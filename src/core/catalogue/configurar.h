#pragma once

#include "core/base/failure.h"
#include "core/catalogue/catalogo.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace kv {

enum class Texto;

// The wizard's second step: one emulator of one system, read from the user's catalogue,
// edited in a form and written back into Kaveli.emu.

// Which systems get which form. 0: the built-in ordinary systems, whose emulators never need
// the special cases; 1: "Arcade" and "Neo-Geo", whose games always need one; 2: any other
// system. Names compare exactly; -1 before step 1 decides.
[[nodiscard]] int claseSistema(const QString &sistema);

// What saving does: 0 adds the system with this emulator, 1 adds the emulator to the
// configured system, 2 rewrites the configured emulator.
enum class ModoPaso2 { SistemaNuevo = 0, EmuladorNuevo = 1, Reescribir = 2 };

// The form as it opens for (sistema, emulador): the mode, and in mode 2 the emulator as the
// catalogue holds it (its tipo is TipoAnterior); otherwise a new emulator, named and empty.
struct AperturaPaso2 {
    ModoPaso2 modo = ModoPaso2::SistemaNuevo;
    Emulador emulador;
};
[[nodiscard]] AperturaPaso2 abrirPaso2(const Catalogo &catalogo, const QString &sistema,
                                       const QString &emulador);

// The four check boxes: each game in its own folder, all zipped in one folder, the emulator
// reads the zips itself, and start the program alone.
struct Casillas {
    bool Check1 = false, Check2 = false, Check3 = false, Check4 = false;
    friend bool operator==(const Casillas &, const Casillas &) = default;
};

// The kind the boxes stand for (0 to 3, 5 to 8), and the boxes a kind ticks (none for a digit
// outside the kinds).
[[nodiscard]] TipoEmulador tipoDeCasillas(const Casillas &c);
[[nodiscard]] Casillas casillasDeTipo(TipoEmulador tipo);

// The box rules, applied after every change: the boxes that may be changed (a disabled box's
// label is dimmed), PAR2 disabled while the program starts alone, and "reads the zips" never
// ticked without "all zipped".
struct EstadoCasillas {
    Casillas marcadas;
    bool Check1Activa = true, Check2Activa = true, Check3Activa = false, PAR2Activa = true;
};
[[nodiscard]] EstadoCasillas reglasCasillas(Casillas c);

// The first check that the form fails, as the title and text of its message.
[[nodiscard]] std::optional<std::pair<Texto, Texto>>
comprobarPaso2(const QString &sistema, int clase, const Emulador &emulador, const Casillas &casillas);

// What a save writes: the emulator as the form holds it, named as step 1 chose it.
struct Grabacion {
    QString sistema;
    ModoPaso2 modo = ModoPaso2::SistemaNuevo;
    Emulador emulador;
    QStringList extensiones;  // the system's extension lines in the master database (mode 0)
};

// The emulator a save writes: its values as typed now, and a new "Play Station" system, which
// may go without a ROM folder, gets a folder that cannot hold games, so that its ROM line is
// not empty.
[[nodiscard]] Emulador emuladorAGrabar(const QString &sistema, ModoPaso2 modo, const Emulador &emulador);

// Whether a mode-2 save would write what was read at opening.
[[nodiscard]] bool sinCambios(const AperturaPaso2 &apertura, const Emulador &emulador);

// The master database's addresses for the saved system and emulator; empty where it has none.
struct DireccionesWeb {
    QString WEB1, WEB2;
};
[[nodiscard]] DireccionesWeb direccionesWeb(const Catalogo &base, const QString &sistema,
                                            const QString &emulador);

// Kaveli.emu's lines with the save applied. Fails with err::InputPastEnd when the place the
// mode needs is missing (the system or emulator is no longer in the file): nothing is written
// then. A file without its end line gets a new system at its end.
[[nodiscard]] Result<QStringList> lineasConEmulador(const QStringList &lineas, const Grabacion &g,
                                                    const DireccionesWeb &web);

// Reads the web addresses from Kaveli.sye and rewrites Kaveli.emu of the program folder; on
// failure the file is as it was.
[[nodiscard]] Status GrabarEmulador(const QString &carpetaPrograma, const Grabacion &g);

// What the main window does after a mode-2 save of the emulator it now shows. `rutasDistintas`
// says whether the last two emulators chosen use different ROM folders; `otroEmulador` that the
// window showed another emulator before the save.
enum class TrasGrabar { Nada, Listar, ReseleccionarYListar, Reseleccionar };
[[nodiscard]] TrasGrabar trasGrabar(const AperturaPaso2 &apertura, const Emulador &emulador,
                                    bool rutasDistintas, bool otroEmulador);

}  // namespace kv
