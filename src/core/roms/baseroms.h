#pragma once

#include "core/base/failure.h"
#include "core/base/folders.h"
#include "core/catalogue/archivoroms.h"
#include "core/catalogue/tipoemulador.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

enum class Texto;

struct RegistroRom {
    QString Nombre;
    QString Descripcion;
};

// The description records of one system's section of Kaveli.rom, as many as it holds (names
// imported by the thousand outgrow any fixed table). The first record whose Nombre is empty
// ends the table for every search, so a record with an empty name hides the ones after it.
// Lookups go through indexes built at load time instead of walking the records, which
// matters for a folder of thousands of games.
class BaseRoms {
public:
    void vaciar();
    // Loads the section whose header line equals `sistema` exactly: records of two fields up
    // to the closing line "'" or the end of the lines.
    void CargarSeccion(const QStringList &lines, const QString &sistema);
    // The section of `sistema` in Kaveli.rom of the program folder. When the records held came
    // from that section of the file as it is now (the same file, size and modification time),
    // nothing is read: refilling a list of 40,000 described games read and indexed them all
    // again. A file that cannot be read leaves no records.
    Status cargarDeArchivo(const QString &carpetaPrograma, const QString &sistema);

    [[nodiscard]] const QList<RegistroRom> &registros() const { return registros_; }
    // The records before the first empty Nombre: the ones every search sees.
    [[nodiscard]] qsizetype numVisibles() const { return visibles_; }

    // The first visible record whose Nombre equals `nombre` ignoring case, or -1.
    [[nodiscard]] qsizetype primeroPorNombre(const QString &nombre) const;
    // The first visible record whose Nombre + ".ZIP" (".7Z" for a 7z archive) equals the
    // archive name ignoring case.
    [[nodiscard]] qsizetype primeroPorArchivoZip(const QString &archivo) const;

private:
    // What the records were read from; empty when they were given as lines.
    struct Origen {
        QString sistema;
        std::optional<FileStamp> sello;
        bool operator==(const Origen &) const = default;
    };

    Origen origen_;
    QList<RegistroRom> registros_;
    qsizetype visibles_ = 0;
    QHash<QString, qsizetype> porNombre_;  // upper-cased Nombre -> first slot
};

// Kaveli.rom's records have no escape: a field that begins with a double quote runs to the next
// one, and a record is one line. A record's key (the game's name in capitals, or its parameters'
// key) that holds a comma, blanks at its ends, or begins like a line of another kind is written
// between double quotes; so are parameters with a comma. What cannot be written back whole is
// refused, never cut: a key that is empty, is the closing "'", or holds a double quote or a
// control character, and a description or parameters with a double quote.

// The key a described plain entry gets: its name in capitals, without ".ZIP" (or ".7Z") for the
// zip kinds.
[[nodiscard]] QString claveRegistro(const QString &entrada, TipoEmulador tipo);
// A description record as every reader takes it back: the key (quoted where it must be), a
// comma, the description between double quotes.
[[nodiscard]] QString registroDescripcion(const QString &nombre, const QString &descripcion);
// Why the record cannot be stored, as the text of the message that says so; nothing when it can.
[[nodiscard]] std::optional<Texto> motivoNoGuardable(const QString &clave, const QString &texto);

// The records of Kaveli.rom (archivoroms.h places its sections), read afresh by every operation.
// Typed values (descriptions, parameters) lose their control characters; every line the change
// does not touch is kept as it was. The Grabar operations rewrite the file crash-safely; the
// lower-case functions compute the new lines from the old ones.

// The parameters of the record for this game, system and emulator (each ignoring case): the
// ones the launch appends and the Parameters box edits.
[[nodiscard]] QString LeerParametrosEmulador(const QStringList &lines, const QString &clave,
                                             const QString &sistema, const QString &emulador);

[[nodiscard]] QStringList lineasConParametros(const QStringList &lines, const QString &clave,
                                              const QString &sistema, const QString &emulador,
                                              const QString &anteriores, const QString &nuevos);
[[nodiscard]] Status GrabarParametros(const QString &carpetaPrograma, const QString &clave,
                                      const QString &sistema, const QString &emulador,
                                      const QString &anteriores, const QString &nuevos);

[[nodiscard]] QStringList lineasConDescripcion(const QStringList &lines, const QString &sistema,
                                               const QString &entrada, const QString &nombre,
                                               const QString &nueva, TipoEmulador tipo);
[[nodiscard]] Status GrabarDescripcion(const QString &carpetaPrograma, const QString &sistema,
                                       const QString &entrada, const QString &nombre, const QString &nueva,
                                       TipoEmulador tipo);

}  // namespace kv
