#pragma once

#include "core/base/failure.h"
#include "core/catalogue/tipoemulador.h"
#include "core/settings/configuracion.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

inline const QString kArchivoCatalogo = QStringLiteral("Kaveli.emu");
inline const QString kArchivoBaseSistemas = QStringLiteral("Kaveli.sye");
// The line that ends a system's block: "'" and 70 "-".
inline const QString kSeparadorBloque = QStringLiteral("'") + QString(70, u'-');

// The keys of the catalogue's keyed lines. A line is of a key's kind when it begins with the key
// (compared case-sensitively, whatever follows), and its value is what follows the key and "=".
enum class Clave { WEB1, WEB2, EXE, XDI, ROM, IMG, PAR1, PAR2 };

// The line of a key and a value: "EXE=" + value.
[[nodiscard]] QString lineaClave(Clave clave, const QString &valor);
// The key a line begins with; none for a line of another kind.
[[nodiscard]] std::optional<Clave> claveLinea(const QString &linea);
// The value of a keyed line: the line without "EXE=", "XDI=", "ROM=" or "IMG=" (four
// characters) or "PAR1=", "PAR2=", "WEB1=" or "WEB2=" (five).
[[nodiscard]] QString valorLinea(const QString &linea);

// One emulator of the catalogue: the values of its lines, in the order its entry writes them.
// Every reader and writer of an emulator goes through this record and the keys above.
struct Emulador {
    QString nombre;  // the "+" line without its "+", as Combo2 shows it
    QString WEB2;
    QString EXE;
    TipoEmulador tipo;  // the XDI line's digit
    // Folders end with the separator, also when they were written without it, or are empty.
    QString ROM;
    QString IMG;
    QString PAR1;
    QString PAR2;

    // The ROM= line the catalogue holds for it, part of what the selection compares.
    [[nodiscard]] QString lineaROM() const;
    friend bool operator==(const Emulador &, const Emulador &) = default;
};

// The emulator's entry: its "+" line and one line for each key, in the order every writer keeps.
[[nodiscard]] QStringList lineasEmulador(const Emulador &emulador);
// The record with every keyed value as typed now: control characters become blanks.
[[nodiscard]] Emulador sinControles(Emulador emulador);

// One system of the catalogue.
struct Sistema {
    QString nombre;  // the "-" line without its "-", as Combo1 shows it
    QString WEB1;
    QStringList extensiones;     // its patterns as written ("*.NES"), in file order
    QList<Emulador> emuladores;  // slot e (from 1) is emuladores[e - 1]
};

// The block of a system in Kaveli.emu: its line, WEB1, its extensions, "'" and the entry of each
// emulator, and the separator.
[[nodiscard]] QStringList lineasSistema(const Sistema &sistema);

// The systems and emulators of Kaveli.emu (or of the master database Kaveli.sye). The load keeps
// the limits the catalogue has always had: 151 systems, 150 emulators per system (slots
// 1..150), 151 extension lines per system.
class Catalogo {
public:
    static constexpr int kSistemas = 151;
    static constexpr int kSlots = 151;
    static constexpr int kExtensiones = 151;

    // Forgets what was loaded and loads the lines of a catalogue file. A line that would not fit
    // the limits (or a keyed line before the first system line) ends the load with
    // err::SubscriptRange; what was stored before it stays. An emulator's keyed line before its
    // system's first emulator line belongs to none and is passed over.
    [[nodiscard]] Status cargar(const QStringList &lines);

    // Reads the file of the program folder (Kaveli.emu, or Kaveli.sye in database mode).
    [[nodiscard]] Status cargarArchivo(const QString &carpetaPrograma, bool modoBaseDatos);

    [[nodiscard]] const QList<Sistema> &sistemas() const { return sistemas_; }
    [[nodiscard]] int NumSistemas() const { return static_cast<int>(sistemas_.size()); }
    // System s; an empty one for an index that names none.
    [[nodiscard]] const Sistema &sistema(int s) const;

    // Index of the system named exactly `nombre`, or -1.
    [[nodiscard]] int buscarSistema(const QString &nombre) const;
    // Slot of the emulator named exactly `nombre` of system s, or -1.
    [[nodiscard]] int buscarEmulador(int s, const QString &nombre) const;

    [[nodiscard]] int numEmuladores(int s) const;
    // The emulator in slot `slot` of system s; an empty one where there is none.
    [[nodiscard]] Emulador emulador(int s, int slot) const;
    // The system's extension patterns ("*.NES") in file order.
    [[nodiscard]] QStringList patrones(int s) const;

private:
    QList<Sistema> sistemas_;
};

// An entry of the system or emulator drop-down: the name shown and the item value.
struct EntradaCombo {
    QString nombre;
    int valor = 0;
};

// The systems as Combo1 lists them: sorted by upper-cased name in character-code order,
// equal names in file order; item value = system index.
[[nodiscard]] QList<EntradaCombo> entradasSistemas(const Catalogo &catalogo);

// The emulators of system s as Combo2 lists them, sorted the same way; item value = slot - 1.
[[nodiscard]] QList<EntradaCombo> entradasEmuladores(const Catalogo &catalogo, int s);

// Sorts elements first..last of `lista` in place, ascending by character code, with the
// stable bubble sort the saved positions have always been computed with.
void Ordena(QStringList &lista, int first, int last);

// Position of `nombre` (compared in capitals) among `nombres` sorted with Ordena, or -1.
[[nodiscard]] int posicionOrdenada(const QStringList &nombres, const QString &nombre);

// The positions that the exit saves for the system and emulator shown (empty texts when
// none is shown): places in the sorted names, 696969 for a system without an emulator.
struct PosicionesSeleccion {
    int sistema = 0;
    int emulador = 0;
};
[[nodiscard]] PosicionesSeleccion posicionesSeleccion(const Catalogo &catalogo, const QString &sistema,
                                                      const QString &emulador);

// Makes `p` the settings' saved positions, where the next full fill of the drop-downs starts.
void fijarPosiciones(Configuracion &configuracion, const PosicionesSeleccion &p);

}  // namespace kv
