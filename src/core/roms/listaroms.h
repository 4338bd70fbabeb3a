#pragma once

#include "core/catalogue/tipoemulador.h"
#include "core/roms/baseroms.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>

namespace kv {

// What the game scan needs from the catalogue and the settings.
struct PeticionLista {
    TipoEmulador tipo;
    QString carpetaRoms;   // the ROM folder, ending with the separator
    QStringList patrones;  // the system's extension patterns ("*.ZIP"), in file order
    QStringList filtros;   // folder names never listed, in capitals
};

// The state of the scan after each name, for the progress labels.
struct ProgresoLista {
    QString entrada;            // the text of the entry just added
    int indice = -1;            // the running index: names taken so far, minus one
    double totalKb = 0;         // sizes in kilobytes, each rounded to two decimals
    int numeroDirectorios = 0;  // game folders added (folder kinds)
};

// One game of the list: the text shown and what it was made from, so that every action on the
// entry reaches this very file even where another differs from it only in capitals or shares
// its description.
struct EntradaJuego {
    QString texto;        // the description, or the name on disk
    QString archivo;      // the file's or folder's name on disk, in the ROM folder
    QString nombre;       // the Nombre of the record that describes it; empty for a plain entry
    QByteArray nativo{};  // the name's bytes when they are not valid UTF-8 (FolderEntry::nativeName)
    [[nodiscard]] bool descrita() const { return !nombre.isEmpty(); }
};

struct ResultadoLista {
    QList<EntradaJuego> entradas;  // in the order found; the list sorts them
    ProgresoLista ultimo;          // the state after the last entry added
    int NumeroRoms = 0;            // the running index plus one
    int NumeroDirectorios = 0;
};

// Lists the games of the ROM folder for one emulator, showing each by the description that
// `baseRoms` holds for it or by its name. `progreso` runs after every entry added.
[[nodiscard]] ResultadoLista escanearRoms(const PeticionLista &peticion, const BaseRoms &baseRoms,
                                          const std::function<void(const ProgresoLista &)> &progreso);

// Puts the entries in the order the list shows them: by text ignoring case; texts equal so by
// the texts themselves (capitals first), and then by file.
void ordenarEntradas(QList<EntradaJuego> &entradas);
// The row of the entry made from that file, -1 when there is none. By the file, not the text:
// two games may show the same description.
[[nodiscard]] qsizetype filaDeArchivo(const QList<EntradaJuego> &entradas, const QString &archivo);

// The count label while and after listing files: "105 ROMS - 1,5MB  " (the trailing
// blanks grow with the count so that the centred text does not jump).
[[nodiscard]] QString textoInfoRoms(const ProgresoLista &p, const QLocale &locale);
// The count label for folder kinds: "12 DIRECTORIOS " with the language's word.
[[nodiscard]] QString textoInfoDirectorios(const ProgresoLista &p, const QString &palabra);
// The count label of an empty list, whatever the user's separators.
inline const QString kInfoRomsVacio = QStringLiteral("0 ROMS - 0,00MB");

// The number as the pattern "#0.0#" writes it: one or two decimals.
[[nodiscard]] QString formatoMegas(double megas, const QLocale &locale);

}  // namespace kv

Q_DECLARE_TYPEINFO(kv::EntradaJuego, Q_RELOCATABLE_TYPE);
