#pragma once

#include "core/base/failure.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv {

// Kaveli.rom as a whole: where its parameter block and its sections are, and the sections that
// follow the systems of the master database. The records inside them are roms/baseroms.h's.
//
// Layout: a parameter block (a header line that begins with "Parametros especificos", records,
// a closing line "'"), then one section per system (a header line with the system's name,
// records, a closing line), then an end marker line that begins with "[". A header is the line
// that opens a section, the first after the parameter block's closing line or after the closing
// line of the section before (empty lines passed over); nothing else is one, so a note, a record
// or the block's own lines that read like a system's name are never taken for a section. A file
// without a parameter block has its first section on its first line.

inline const QString kArchivoRoms = QStringLiteral("Kaveli.rom");
inline const QString kCierreRoms = QStringLiteral("'");
inline const QString kCabeceraParametros = QStringLiteral("Parametros especificos");

// A closing line: its first field is "'".
[[nodiscard]] bool esCierreRoms(const QString &line);

struct SeccionRoms {
    qsizetype cabecera = -1;
    qsizetype cierre = -1;  // its closing line, or the number of lines when it has none
};
struct EstructuraRoms {
    QList<SeccionRoms> secciones;
    qsizetype marcadorFin = -1;  // the end marker, -1 when there is none
};
[[nodiscard]] EstructuraRoms estructuraRoms(const QStringList &lines);
// The first section whose header is `sistema` exactly.
[[nodiscard]] std::optional<SeccionRoms> buscarSeccion(const QStringList &lines, const QString &sistema);

// The lines with the parameter block rewritten: `registro` maps each record line (with its
// fields) to the lines that replace it. Empty lines are dropped throughout the file.
[[nodiscard]] QStringList
reescribirBloqueParametros(const QStringList &lines,
                           const std::function<QStringList(const QString &, const QStringList &)> &registro);

// System names are section headers and fields of the parameter records: a name is refused when
// it is empty (blanks aside), begins with "'", "[" or "Parametros" (any case), or holds a double
// quote or a comma. Emulator names are fields only: only the double quote and the comma.
[[nodiscard]] bool nombreSistemaValido(const QString &nombre);
[[nodiscard]] bool nombreEmuladorValido(const QString &nombre);

// Kaveli.rom, read afresh by every operation, and rewritten crash-safely with `cambio` applied.
[[nodiscard]] Result<QStringList> leerArchivoRoms(const QString &carpetaPrograma);
// Kaveli.rom replaced by these lines, crash-safely.
[[nodiscard]] Status escribirArchivoRoms(const QString &carpetaPrograma, const QStringList &lines);
[[nodiscard]] Status ReescribeArchivoRoms(const QString &carpetaPrograma,
                                          const std::function<QStringList(const QStringList &)> &cambio);

// A new section ("sistema" and "'") right before the end marker; none without a marker.
[[nodiscard]] QStringList lineasConSeccionNueva(const QStringList &lines, const QString &sistema);
[[nodiscard]] Status AnadirSeccion(const QString &carpetaPrograma, const QString &sistema);

// Without the system's parameter records and its section (header to closing line).
[[nodiscard]] QStringList lineasSinSeccion(const QStringList &lines, const QString &sistema);
[[nodiscard]] Status QuitarSeccion(const QString &carpetaPrograma, const QString &sistema);

}  // namespace kv
