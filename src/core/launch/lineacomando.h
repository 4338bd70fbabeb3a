#pragma once

#include "core/catalogue/catalogo.h"
#include "core/platform/processes.h"

#include <QString>
#include <QStringList>

namespace kv {

// What the launch knows when it builds the emulator's command line.
struct DatosLanzamiento {
    Emulador emulador;
    QString nombreJuego;           // lower case: the record's Nombre, or the entry text
    QString archivoJuego;          // the entry's own file or folder in the ROM folder
    bool descrito = false;         // the entry shows a description
    QString parametros;            // the game's specific parameters
    QString archivoDescomprimido;  // kind 0 with a zipped game: extraction folder + "/" + name
};

// The command line as the user sees it, and the program that is actually started.
struct LineaComando {
    QString texto;
    Command programa;
    bool juegoComoOpcion = false;  // the game would be read as an option: start nothing
};

[[nodiscard]] QString carpetaEmulador(const QString &exe);   // EXE up to its last separator
[[nodiscard]] QString nombreEjecutable(const QString &exe);  // EXE after its last separator
[[nodiscard]] QString nombreBase(const QString &nombre);     // up to the first "."

// The command line of a launch: the parts of the emulator's kind separated by single blanks,
// empty parts keeping their blanks, nothing quoted. The program started gets the same parts
// as arguments, but a game path or folder is one argument whatever it holds, parameter texts
// are split as a shell splits words (without a shell), the game is the entry's own file as it
// is on disk, and a name that begins with "-" is given as "./name".
[[nodiscard]] LineaComando construirLinea(const DatosLanzamiento &d);

}  // namespace kv
