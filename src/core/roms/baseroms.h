#pragma once

#include "core/base/failure.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kv {

inline const QString kArchivoRoms = QStringLiteral("Kaveli.rom");

struct RegistroRom {
    QString Nombre;
    QString Descripcion;
};

// The description records of one system's section of Kaveli.rom. The first record whose
// Nombre is empty ends the table for every search, so a record with an empty name hides the
// ones after it. Lookups go through indexes built at load time instead of walking the
// records, which matters for a folder of thousands of games.
class BaseRoms {
public:
    static constexpr int kSlots = 6667;
    static constexpr int kMaxRegistros = kSlots - 1;  // one slot always stays empty

    void vaciar();
    // Loads the section whose header line equals `sistema` exactly: records of two fields up
    // to the closing line "'" or the end of the lines; at most kMaxRegistros are kept.
    void CargarSeccion(const QStringList &lines, const QString &sistema);

    [[nodiscard]] const QList<RegistroRom> &registros() const { return registros_; }
    // The records before the first empty Nombre: the ones every search sees.
    [[nodiscard]] qsizetype numVisibles() const { return visibles_; }

    // The first visible record whose Nombre equals `nombre` ignoring case, or -1.
    [[nodiscard]] qsizetype primeroPorNombre(const QString &nombre) const;
    // The first visible record whose Nombre + ".ZIP" equals the archive name ignoring case.
    [[nodiscard]] qsizetype primeroPorArchivoZip(const QString &archivo) const;
    // The first and the last visible record whose Descripcion equals `descripcion` exactly.
    [[nodiscard]] qsizetype primeroPorDescripcion(const QString &descripcion) const;
    [[nodiscard]] qsizetype ultimoPorDescripcion(const QString &descripcion) const;

private:
    QList<RegistroRom> registros_;
    qsizetype visibles_ = 0;
    QHash<QString, qsizetype> porNombre_;  // upper-cased Nombre -> first slot
    QHash<QString, qsizetype> primeroPorDescripcion_;
    QHash<QString, qsizetype> ultimoPorDescripcion_;
};

// Kaveli.rom, read afresh by every operation. The Grabar/Anadir/Quitar operations rewrite the
// file crash-safely; the lower-case functions compute the new lines from the old ones.
[[nodiscard]] Result<QStringList> leerArchivoRoms(const QString &programFolder);

[[nodiscard]] QString LeerParametros(const QStringList &lines, const QString &clave);
[[nodiscard]] QString LeerParametrosEmulador(const QStringList &lines, const QString &clave,
                                             const QString &sistema, const QString &emulador);

[[nodiscard]] QStringList lineasConParametros(const QStringList &lines, const QString &clave,
                                              const QString &sistema, const QString &emulador,
                                              const QString &anteriores, const QString &nuevos);
[[nodiscard]] Status GrabarParametros(const QString &programFolder, const QString &clave,
                                      const QString &sistema, const QString &emulador,
                                      const QString &anteriores, const QString &nuevos);

[[nodiscard]] QStringList lineasConDescripcion(const QStringList &lines, const QString &sistema,
                                               const QString &entrada, const QString &nombre,
                                               const QString &nueva, QChar tipo);
[[nodiscard]] Status GrabarDescripcion(const QString &programFolder, const QString &sistema,
                                       const QString &entrada, const QString &nombre, const QString &nueva,
                                       QChar tipo);

[[nodiscard]] QStringList lineasConSeccionNueva(const QStringList &lines, const QString &sistema);
[[nodiscard]] Status AnadirSeccion(const QString &programFolder, const QString &sistema);

[[nodiscard]] QStringList lineasSinSeccion(const QStringList &lines, const QString &sistema);
[[nodiscard]] Status QuitarSeccion(const QString &programFolder, const QString &sistema);

}  // namespace kv
