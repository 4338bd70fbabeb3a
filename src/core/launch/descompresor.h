#pragma once

#include "core/settings/textos.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv {

// The numbers DescomprimirZip returns; the user sees them in a box when they are not 0.
// They follow the unzip program's exit codes, which many users know.
namespace unzip {
inline constexpr int Bien = 0;
inline constexpr int Aviso = 1;           // some entries were left out: unsafe names or links
inline constexpr int Danado = 3;          // the archive is damaged or is no zip or 7z archive
inline constexpr int NoEncontrado = 9;    // the archive is not there
inline constexpr int Escritura = 50;      // the target folder could not be written
inline constexpr int Rechazado = 80;      // refused before it fills the disk, or for too many entries
                                          // or folders;
                                          // what it wrote is taken back
inline constexpr int Cifrado = 82;        // an entry is encrypted; no password is ever given
inline constexpr int RutaLarga = 83;      // ours, unzip has none: a name lies deeper or runs longer
                                          // than kMaxProfundidadZip / kMaxRutaZip; nothing is written
inline constexpr int SinBiblioteca = 84;  // ours: libarchive cannot be loaded, a broken install
}  // namespace unzip

// Why an unpacking failed, in words, for the number DescomprimirZip gave; nothing for one it
// never gives.
[[nodiscard]] std::optional<Texto> motivoFalloZip(int numero);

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

// More entries than any game holds: such an archive is refused before anything is written, and
// so is one whose names lie in more folders than that (a few thousand deep names would make
// millions of folders, minutes of work to unpack and to remove).
inline constexpr qint64 kMaxEntradasZip = 65536;
// A game keeps its files a few folders down at most (a disc's tree, a save folder). A name
// deeper or longer than these is refused with the whole archive before anything is written:
// such names only make an unpacking slow and its folders hard to remove. 1024 bytes, a quarter
// of the longest path the system takes, leaves room for the target folder in front.
inline constexpr qsizetype kMaxProfundidadZip = 64;
inline constexpr qsizetype kMaxRutaZip = 1024;

// What an unpacking may write on a volume with `libres` of `total` bytes free: it always
// leaves the smaller of 1 GiB and 5 % of the volume.
[[nodiscard]] qint64 espacioUtilizable(qint64 libres, qint64 total);

// Told how far the unpacking has gone, counting each entry as one and each byte of its data as
// one more, at least once per entry and per block of data, so that a caller can keep its window
// alive. While the headers are read first, `total` is still 0.
using ProgresoZip = std::function<void(qint64 hechos, qint64 total)>;

// Unpacks a zip or 7z archive into `destino`, asking `pregunta` before an existing file is
// replaced when the options say so. No entry is ever written outside the target: absolute
// names and ".." are left out, links are never made, and nothing is written through a link.
// An archive that would leave the volume too full, holds more than kMaxEntradasZip entries or
// folders, or a name beyond kMaxProfundidadZip or kMaxRutaZip, is refused; one whose data turns
// out damaged leaves no file of that entry.
[[nodiscard]] int DescomprimirZip(const QString &archivo, const QString &destino, const OpcionesZip &opciones,
                                  const PreguntaReemplazo &pregunta, const ProgresoZip &progreso = {});

// The system's temporary folder, ending with the separator.
[[nodiscard]] QString DirectorioTemporal();
// The folder every zipped game of kind 0 is unpacked into: "KV-TMP" in the temporary folder,
// or, when another user's "KV-TMP" is there (the temporary folder is shared), "KV-TMP-" and
// this user's name beside it.
[[nodiscard]] QString carpetaExtraccion();

// The temporary folder is shared by every user of the machine, so the program unpacks only
// into a folder that is really a folder (not a link) and belongs to it.
[[nodiscard]] bool esCarpetaPropia(const QString &carpeta);
// Creates the folder if it is not there; true when it is then a folder of the program's own.
[[nodiscard]] bool crearCarpetaPropia(const QString &carpeta);

// Empties and removes a folder the launch unpacked into, sub-folders and all, however deep:
// only a plain folder of the program's own (not hidden, not read-only, not a link). Links
// inside are removed, never followed. Every step that fails is skipped. `paso` is told as each
// entry goes, so that a caller can keep its window alive while a large tree is removed.
void limpiarCarpeta(const QString &carpeta, const std::function<void()> &paso = {});

// The unpacked file to start: the first ordinary file (never a link) directly in `carpeta`, in name order,
// whose extension matches one of the system's patterns ("*.NES"), never one ending in "ZIP".
// Empty when none matches.
[[nodiscard]] QString elegirArchivoDescomprimido(const QString &carpeta, const QStringList &patrones);

}  // namespace kv
