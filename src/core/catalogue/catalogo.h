#pragma once

#include "core/base/failure.h"
#include "core/catalogue/tipoemulador.h"
#include "core/settings/configuracion.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace kv {

inline const QString kArchivoCatalogo = QStringLiteral("Kaveli.emu");
inline const QString kArchivoBaseSistemas = QStringLiteral("Kaveli.sye");
// The line that ends a system's block: "'" and 70 "-".
inline const QString kSeparadorBloque = QStringLiteral("'") + QString(70, u'-');

// One emulator of the catalogue, as every reader needs it: the values of its lines.
struct Emulador {
    QString nombre;  // the "+" line without its "+", as Combo2 shows it
    QString EXE, ROM, IMG, PAR1, PAR2, WEB2;
    TipoEmulador tipo;
    QString lineaROM;  // the whole ROM= line, which the selection compares
};

// The systems and emulators of Kaveli.emu (or of the master database Kaveli.sye), as whole
// lines, key included. Every table has fixed limits: 151 systems, 150 emulators per system
// (slots 1..150; slot 0 of Nombres is the system line), 151 extension lines per system.
class Catalogo {
public:
    static constexpr int kSistemas = 151;
    static constexpr int kSlots = 151;
    static constexpr int kExtensiones = 151;

    using Fila = std::array<QString, kSlots>;
    using Tabla = std::vector<Fila>;  // kSistemas rows, on the heap

    Catalogo();

    Tabla Nombres, EXE, XDI, ROM, IMG, PAR1, PAR2, WEB2, Extensiones;
    std::vector<QString> WEB1;
    int NumSistemas = 0;

    // Empties every table and loads the lines of a catalogue file. A line that would not fit
    // the tables (or a keyed line before the first system line) ends the load with
    // err::SubscriptRange; what was stored before it stays, and NumSistemas counts the systems
    // stored.
    [[nodiscard]] Status cargar(const QStringList &lines);

    // Reads the file of the program folder (Kaveli.emu, or Kaveli.sye in database mode).
    [[nodiscard]] Status cargarArchivo(const QString &programFolder, bool modoBaseDatos);

    // Index of the system whose line is "-" + name (exact), or -1.
    [[nodiscard]] int buscarSistema(const QString &nombre) const;

    // Number of emulators of system s: slots 1, 2 ... up to the first empty one.
    [[nodiscard]] int numEmuladores(int s) const;

    // The emulator in slot `slot` of system s.
    [[nodiscard]] Emulador emulador(int s, int slot) const;
    // The system's extension patterns ("*.NES") in file order, up to the first empty one.
    [[nodiscard]] QStringList patrones(int s) const;
};

// The value of a catalogue line: without "EXE=", "XDI=", "ROM=" or "IMG=" (four characters)
// or "PAR1=", "PAR2=", "WEB1=" or "WEB2=" (five).
[[nodiscard]] QString valorLinea(const QString &linea);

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
