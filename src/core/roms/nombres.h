#pragma once

#include "core/base/failure.h"
#include "core/roms/baseroms.h"
#include "core/roms/lectornombres.h"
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
// - gamelist.xml by <path>, read from the ROM folder (either separator) or absolute, naming a
//   file or folder right in the ROM folder; a path below it or outside it names no game;
// - a romlist by its name equal to the key, or for plain files to the name without extension;
// - where no name matches, by the CRC and size of a DAT set's ROMs (those with a CRC): a zip
//   (its members read from the archive's directory, nothing unpacked) matches a set when the
//   set's ROMs are all in the zip or the zip's members are all in the set, so that a BIOS
//   file or a PROM that many sets share names none of them; the set with the most ROMs in
//   common wins, then the one whose ROMs are exactly the zip's. A plain file of at most
//   kMaxBytesCrc matches a set of that one ROM. A name match wins over a CRC match; among
//   equal matches, the first in the list wins.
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
    int nombrados = 0;    // got a new description (where it had none, or replacing another)
    int conservados = 0;  // the source names it and its description stays: replacing was off,
                          // or the description is already the source's
    int sinFuente = 0;    // the source does not name it
    int omitidos = 0;     // named, but its key cannot be stored in Kaveli.rom
    bool cancelado = false;
    QStringList noSonJuegos{};  // the names on disk of the games the list names as BIOS or device sets
};

// An import's outcome; when the list was refused, also why (LectorNombres::rechazo).
class [[nodiscard]] ResultadoNombres : public Result<InformeNombres> {
public:
    using Result::Result;
    ResultadoNombres(Failure fallo, RechazoLista rechazo)
        : Result(std::move(fallo)), rechazo_(std::move(rechazo))
    {
    }
    [[nodiscard]] const std::optional<RechazoLista> &rechazo() const { return rechazo_; }

private:
    std::optional<RechazoLista> rechazo_;
};

// Failures: those of the list (LectorNombres), those of reading and rewriting Kaveli.rom,
// err::FileNotFound when the section of `sistema` is missing or the list's file or MAME
// cannot be found, err::ProgramFailed when MAME ends with a failure.
[[nodiscard]] ResultadoNombres importarNombres(const PeticionNombres &peticion, QIODevice &fuente,
                                               const FuncionProgresoNombres &progreso);
[[nodiscard]] ResultadoNombres importarNombresArchivo(const PeticionNombres &peticion, const QString &archivo,
                                                      const FuncionProgresoNombres &progreso);
// From `mame -listxml`, read while MAME writes it; `mame` is the program's path
// (findProgram(u"mame")).
[[nodiscard]] ResultadoNombres importarNombresMame(const PeticionNombres &peticion, const QString &mame,
                                                   const FuncionProgresoNombres &progreso);

class TextosIdioma;

// The report of a finished import, a line for each count, in the user's language.
[[nodiscard]] QString textoInformeNombres(const TextosIdioma &textos, const InformeNombres &informe);

// Where and why the list `origen` (a file's path, or MAME's) was refused, in the user's
// language: "origen, line 3:" and the reason, then the list's own words.
[[nodiscard]] QString textoRechazoLista(const TextosIdioma &textos, const QString &origen,
                                        const RechazoLista &rechazo);

// The description as Kaveli.rom can hold it.
[[nodiscard]] QString descripcionGuardable(const QString &descripcion);

// The lines with the section of `sistema` holding `registros` (Nombre already a key): a record
// whose key the section's records already have replaces the first such line, the others go in
// one block right after the header. Only the records every search sees count (BaseRoms: those
// before the first record with an empty name), so that what the import decided from them is
// what it writes. Lines stay as they are when the section is missing.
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
