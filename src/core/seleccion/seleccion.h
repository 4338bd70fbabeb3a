#pragma once

#include "core/catalogue/catalogo.h"
#include "core/catalogue/tipoemulador.h"

#include <QString>

#include <array>
#include <optional>

namespace kv {

enum class Texto;

// The state the system and emulator drop-downs, the game list and the database mode share,
// and the answers their handlers need: whether a click acts, whether an emulator choice
// refills the list, which caption the play button shows, which entry a refilled list selects
// and what leaving the database mode puts back. The window asks and then writes its controls;
// this class touches none.
class Seleccion {
public:
    // What a game list is made of: the system (its patterns and its descriptions), the
    // emulator's kind and its ROM= line. Two choices of the same key show the same list.
    [[nodiscard]] static QString claveLista(const QString &sistema, const Emulador &emulador);

    // The start-up state: the user's catalogue, and the list key of the emulator shown, if any.
    void iniciar(const std::optional<QString> &clave);

    // Llena_Combos. A full load fills both drop-downs; clicks do nothing until it has ended.
    // In tables-only mode the drop-downs and both flags are left alone.
    [[nodiscard]] bool cargaCompleta() const { return SoloTablas_ == 0; }
    void soloTablas(bool solo) { SoloTablas_ = solo ? 1 : 0; }
    void empezarCarga();
    void terminarCarga();

    // A system was chosen.
    [[nodiscard]] bool actuaClicSistema() const { return ClicSistemaActivo_ == 1; }
    // It shows no emulator: an empty key is recorded, so that choosing the emulator of before
    // again lists its games.
    void sistemaSinEmulador();

    // An emulator was chosen: what becomes of the game list.
    enum class Relleno {
        Ninguno,  // nothing: the database mode, or a saved emulator being put back
        Mismo,    // its list key (ignoring case) is the one before's: the list stays
        Forzado,  // the wizard asked that every choice lists anew, and nothing more
        Nuevo,    // its games are listed anew
    };
    [[nodiscard]] Relleno emuladorElegido(const QString &clave);

    // The caption under the play button for an emulator kind; none keeps the caption it has.
    [[nodiscard]] static std::optional<Texto> rotuloBoton(TipoEmulador tipo);

    // The entry a refilled list selects, by its file: the game of before when the database mode
    // is being left, else the first one.
    [[nodiscard]] std::optional<QString> entradaTrasRecarga() const;

    // The database mode. Entering remembers what the drop-downs and the list showed (the game
    // by its file, which no other entry shares); leaving hands it back, and until terminarSalida
    // a saved emulator is put back without listing.
    struct Guardada {
        QString sistema, emulador, archivo;
    };
    void entrarBaseDatos(const Guardada &guardada);
    [[nodiscard]] Guardada salirBaseDatos();
    void reponerEmulador() { ClicEmuladorActivo_ = 0; }
    void terminarSalida();
    [[nodiscard]] bool modoBaseDatos() const { return ModoBaseDatos_ == 1; }
    [[nodiscard]] bool saliendoDeBaseDatos() const { return SaliendoDeBaseDatos_ == 1; }

    // After the wizard saved an emulator of a system whose emulators share one ROM folder.
    void forzarLista() { ForzarLista_ = 1; }

    // The wizard selects the emulator it saved with the choices held back, records its list
    // key as a choice would, and asks whether the last two choices show different lists.
    void activarClicSistema(bool activo) { ClicSistemaActivo_ = activo ? 1 : 0; }
    void activarClicEmulador(bool activo) { ClicEmuladorActivo_ = activo ? 1 : 0; }
    void recordarRuta(const QString &clave);
    [[nodiscard]] bool rutasDistintas() const { return UltimasRutasRom_[1] != UltimasRutasRom_[2]; }

private:
    int ClicSistemaActivo_ = 0;
    int ClicEmuladorActivo_ = 0;
    int ModoBaseDatos_ = 0;
    int SaliendoDeBaseDatos_ = 0;
    int ForzarLista_ = 0;
    int SoloTablas_ = 0;
    Guardada guardada_;
    // The upper-cased ROM= lines of the last two emulators chosen, written alternately into
    // slots 1 and 2; PosRutaRom is the slot written last, 0 after slot 2.
    std::array<QString, 3> UltimasRutasRom_;
    int PosRutaRom_ = 0;
};

}  // namespace kv
