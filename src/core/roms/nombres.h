#pragma once

#include "core/base/failure.h"
#include "core/roms/baseroms.h"
#include "core/roms/listaroms.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <functional>

namespace kv {

// "Import game names": fills a system's section of Kaveli.rom with descriptions for the games
// of an emulator's ROM folder, from a list that another program keeps (lectornombres.h): a
// file, or the output of the installed MAME. Only games present in the folder are written,
// in one crash-safe rewrite for the whole import; a cancelled or failed import writes nothing.
//
// Matching, the key of a game being its record's Nombre (claveRegistro):
// - MAME and DAT sets by their name equal to the key ignoring case (a zip's name without its
//   ending, a folder's name); for plain files a DAT's <rom name> equal to the file's name;
// - gamelist.xml by the file name of <path> equal to the game's file or folder name;
// - a romlist by its name equal to the key, or for plain files to the name without extension;
// - where no name matches, a DAT's <rom crc size> equal to a member of the game's zip (read
//   from the archive's directory, nothing unpacked) or, for plain files of at most
//   kMaxBytesCrc, to the file itself. A name match wins over a CRC match; among several sets
//   that match, the first in the list wins.
// Descriptions are made storable: a double quote becomes a single quote, control characters
// blanks, blanks at the ends go. A game whose key the format cannot hold is passed over.

inline constexpr qint64 kMaxBytesCrc = 64 * 1024 * 1024;  // a cartridge or a disk, not a DVD image

struct PeticionNombres {
    QString carpetaPrograma;
    QString sistema;      // the section to fill: the system's name as its header holds it
    PeticionLista lista;  // the emulator's ROM folder, as the list is filled
    bool reemplazar = false;
};

// Called often enough for a progress bar (after every 64 KB read, and while the folder's
// files are read for CRCs); returning false cancels the import. It runs on the caller's
// thread, between two pieces of work, so it may let window events through.
struct ProgresoNombres {
    qint64 leidos = 0;  // bytes of the list read so far
    qint64 total = -1;  // the list's size in bytes, -1 when unknown (a running program)
    int juegosFuente = 0;
};
using FuncionProgresoNombres = std::function<bool(const ProgresoNombres &)>;

struct InformeNombres {
    int nombrados = 0;    // got a description now (new, or replacing one)
    int conservados = 0;  // the source names it, but it had a description and replacing was off
    int sinFuente = 0;    // the source does not name it
    int omitidos = 0;     // named, but its key cannot be stored in Kaveli.rom
    bool cancelado = false;
};

// Failures: those of the list (LectorNombres), those of reading and rewriting Kaveli.rom,
// err::FileNotFound when the section of `sistema` is missing or the list's file or MAME
// cannot be found, err::ProgramFailed when MAME ends with a failure.
[[nodiscard]] Result<InformeNombres> importarNombres(const PeticionNombres &peticion, QIODevice &fuente,
                                                     const FuncionProgresoNombres &progreso);
[[nodiscard]] Result<InformeNombres> importarNombresArchivo(const PeticionNombres &peticion,
                                                            const QString &archivo,
                                                            const FuncionProgresoNombres &progreso);
// From `mame -listxml`, read while MAME writes it; `mame` is the program's path
// (findProgram(u"mame")).
[[nodiscard]] Result<InformeNombres> importarNombresMame(const PeticionNombres &peticion, const QString &mame,
                                                         const FuncionProgresoNombres &progreso);

class TextosIdioma;

// The report of a finished import, a line for each count, in the user's language.
[[nodiscard]] QString textoInformeNombres(const TextosIdioma &textos, const InformeNombres &informe);

// The description as Kaveli.rom can hold it.
[[nodiscard]] QString descripcionGuardable(const QString &descripcion);

// The lines with the section of `sistema` holding `registros` (Nombre already a key): a record
// whose key the section already has replaces the first such line, the others go in one block
// right after the header. Lines stay as they are when the section is missing.
[[nodiscard]] QStringList lineasConNombres(const QStringList &lines, const QString &sistema,
                                           const QList<RegistroRom> &registros);

// The CRC-32 (zip's, PNG's) of the bytes, continuing from `crc`.
[[nodiscard]] quint32 crc32(QByteArrayView datos, quint32 crc = 0);

// The members of a zip archive as its central directory lists them, read without unpacking;
// empty when the file is not a zip this reader understands (zip64 included).
struct MiembroZip {
    quint32 crc = 0;
    qint64 tamano = 0;
};
[[nodiscard]] QList<MiembroZip> miembrosZip(QIODevice &zip);

}  // namespace kv
