#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kv {

// The numbers DescomprimirZip returns; the user sees them in a box when they are not 0.
// They follow the unzip program's exit codes, which many users know.
namespace unzip {
inline constexpr int Bien = 0;
inline constexpr int Aviso = 1;         // some entries were left out: unsafe names or links
inline constexpr int Danado = 3;        // the archive is damaged or is no zip archive
inline constexpr int NoEncontrado = 9;  // the archive is not there
inline constexpr int Escritura = 50;    // the target folder could not be written
inline constexpr int Cifrado = 82;      // an entry is encrypted; no password is ever given
}  // namespace unzip

// The answers to the question asked before an existing file is replaced.
enum class Reemplazo {
    No = 100,       // keep this file
    Si = 102,       // replace this file
    Ninguno = 104,  // keep every existing file from now on
};
using PreguntaReemplazo = std::function<Reemplazo(const QString &archivo)>;

// The switches of an unpacking; every entry is always taken.
struct OpcionesZip {
    bool preguntar = false;      // ask before replacing an existing file
    bool sobreescribir = false;  // replace existing files without asking
    bool listar = false;         // only read the entries
    bool carpetas = true;        // keep the folder names stored in the archive, or put every
                                 // file directly in the target
};

// Unpacks a zip archive into `destino`, asking `pregunta` before an existing file is
// replaced when the options say so. No entry is ever written outside the target: absolute
// names, ".." and links leading out are left out, and nothing is written through a link.
[[nodiscard]] int DescomprimirZip(const QString &archivo, const QString &destino, const OpcionesZip &opciones,
                                  const PreguntaReemplazo &pregunta);

// The system's temporary folder, ending with the separator.
[[nodiscard]] QString DirectorioTemporal();
// The folder every zipped game of kind 0 is unpacked into.
[[nodiscard]] QString carpetaExtraccion();

// The temporary folder is shared by every user of the machine, so the program unpacks only
// into a folder that is really a folder (not a link) and belongs to it.
[[nodiscard]] bool esCarpetaPropia(const QString &carpeta);
// Creates the folder if it is not there; true when it is then a folder of the program's own.
[[nodiscard]] bool crearCarpetaPropia(const QString &carpeta);

// Empties and removes a folder the launch unpacked into: only a plain folder of the program's
// own (not hidden, not read-only, not a link); its entries are made writable, its files and
// links deleted and the folder removed when it is then empty (sub-folders keep it). Every
// step that fails is skipped.
void limpiarCarpeta(const QString &carpeta);

// The unpacked file to start: the first ordinary file directly in `carpeta`, in name order,
// whose extension matches one of the system's patterns ("*.NES"), never one ending in "ZIP".
// Empty when none matches.
[[nodiscard]] QString elegirArchivoDescomprimido(const QString &carpeta, const QStringList &patrones);

}  // namespace kv
