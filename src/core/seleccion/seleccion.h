#pragma once

#include "core/catalogue/catalogo.h"
#include "core/catalogue/tipoemulador.h"

#include <QString>

#include <array>
#include <optional>

namespace kv {

enum class Texto;
struct Configuracion;

// The selection of the main window: which system and emulator the drop-downs show, what the game
// list is made of, and the database mode. Each event (a system or an emulator chosen, the wizard
// saved, a removal, the database box, F5 and the refresh on return, the start) is answered with
// one plan, computed from the tables before any control changes; the window applies it in one
// place. The drop-downs are filled and chosen in with their signals blocked, so that a choice the
// plan makes never comes back as a click.
class Seleccion {
public:
    // What a game list is made of: the system (its patterns and its descriptions), the
    // emulator's kind and its ROM= line. Two choices of the same key show the same list.
    [[nodiscard]] static QString claveLista(const QString &sistema, const Emulador &emulador);

    // What becomes of the game list.
    enum class Relleno {
        Ninguno,      // nothing: the database mode, or an emulator put back as it was
        Mismo,        // the emulator shows the list of before (its key, ignoring case): it stays
        Forzado,      // listed anew, and nothing more (the wizard asked that every choice lists)
        Nuevo,        // a new emulator's games are listed anew
        SinEmulador,  // the system shows no emulator: the list is emptied
    };

    // The answer to one event.
    struct Plan {
        // Both drop-downs filled from the tables, choosing `sistema` and `emulador`; or only the
        // emulators of the system shown, choosing `emulador`; or neither.
        enum class Combos { Ninguno, Todos, Emuladores };
        Combos combos = Combos::Ninguno;
        // Places in the drop-downs as the tables sort them (entradasSistemas, entradasEmuladores);
        // -1: none.
        int sistema = -1;
        int emulador = -1;
        Relleno lista = Relleno::Ninguno;
        // The entry a list filled anew selects, by its file (none when it is gone, or the first
        // with primeraSiFalta); no file: the first.
        std::optional<QString> entrada;
        bool primeraSiFalta = false;
        // After the wizard: the shown entry's picture and information again.
        bool reseleccionar = false;
        friend bool operator==(const Plan &, const Plan &) = default;
    };

    // What the database mode put aside: the system, emulator and game shown on entering it.
    struct Guardada {
        QString sistema, emulador, archivo;
        friend bool operator==(const Guardada &, const Guardada &) = default;
    };

    // The start, the user's catalogue loaded: the drop-downs at the saved positions and their
    // emulator's games.
    [[nodiscard]] Plan arranque(const Catalogo &catalogo, const Configuracion &configuracion);

    // A system (index s) chosen in its drop-down: its emulators, and the only one chosen for the
    // user when it has one.
    [[nodiscard]] Plan sistemaElegido(const Catalogo &catalogo, int s);
    // An emulator chosen in its drop-down: of system s, at `slot`.
    [[nodiscard]] Plan emuladorElegido(const Catalogo &catalogo, int s, int slot);

    // After the wizard saved `emulador` of `sistema`, the tables read again. `mostrado`: the
    // window showed that very emulator; `nuevo` tells what the wizard made (a new system or a new
    // emulator; neither when it rewrote one); `apertura` what step 2 started from.
    struct Grabado {
        QString sistema;
        Emulador emulador;
        Emulador antes;  // as step 2 opened it
        bool sistemaNuevo = false;
        bool emuladorNuevo = false;
        bool mostrado = false;
        bool listaForzada = false;  // every later choice of this run lists anew (Arcade, Neo-Geo)
    };
    [[nodiscard]] Plan grabado(const Catalogo &catalogo, const Grabado &grabado);

    // After the system or emulator shown was removed and the tables read again, with the
    // settings' positions set to what follows it.
    [[nodiscard]] Plan sistemaQuitado(const Catalogo &catalogo, const Configuracion &configuracion);
    [[nodiscard]] Plan emuladorQuitado(const Catalogo &catalogo, const Configuracion &configuracion);

    // The database box ticked, with what the window shows, the master database loaded: its first
    // system, no emulator. Left: the user's catalogue loaded, what was put aside comes back and
    // its games are listed, that game selected; `configuracion` holds the positions the database
    // mode started at.
    [[nodiscard]] Plan entrarBaseDatos(const Catalogo &maestra, const Guardada &guardada);
    [[nodiscard]] Plan salirBaseDatos(const Catalogo &catalogo, const Configuracion &configuracion);
    [[nodiscard]] bool modoBaseDatos() const { return modoBaseDatos_; }

    // F5, or the window back in front over a ROM folder that changed: the games listed anew, the
    // one of `archivo` selected while it is there. Nothing in the database mode.
    [[nodiscard]] Plan refrescar(const std::optional<QString> &archivo) const;

    // The caption under the play button for an emulator kind; none keeps the caption it has.
    [[nodiscard]] static std::optional<Texto> rotuloBoton(TipoEmulador tipo);

private:
    // The plan of an emulator chosen for the user or by the user: the list it leads to.
    [[nodiscard]] Relleno elegirEmulador(const QString &clave);
    // Both drop-downs at positions of the settings.
    [[nodiscard]] static Plan enPosiciones(const Catalogo &catalogo, const Configuracion &configuracion);
    // Remembers the list key of the emulator chosen last (empty for none).
    void recordarRuta(const QString &clave);

    bool modoBaseDatos_ = false;
    bool listaForzada_ = false;
    Guardada guardada_;
    // The upper-cased list keys of the last two emulators chosen, written alternately into
    // slots 1 and 2; posRutaRom_ is the slot written last, 0 after slot 2.
    std::array<QString, 3> ultimasRutasRom_;
    int posRutaRom_ = 0;
};

}  // namespace kv
