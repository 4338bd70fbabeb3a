#pragma once

#include "core/base/failure.h"
#include "core/catalogue/catalogo.h"

#include <QString>
#include <QStringList>

namespace kv {

// Changes to the master database Kaveli.sye, which the first step of the configuration wizard
// lists. The master database is a Catalogo loaded with cargarArchivo(folder, true): the same
// tables, without paths. Changes to a system's extensions and addresses are carried into the
// user's Kaveli.emu when the system is configured there; adding and removing a system also
// add and remove its section of Kaveli.rom.
//
// The pure functions give a file's new lines. Those that need a line the layout promises (the
// system, its WEB1 line, its separator, the emulator's WEB2 line) fail with err::InputPastEnd
// when it is missing, rather than write into a neighbouring block. The writers read every file
// first, rewrite only those whose lines change, and put back the ones already written when a
// later one fails, so that the files never disagree. They never reload anything: the caller
// reloads the master database, and the user's catalogue when catalogoReescrito.
//
// Names, extensions and addresses typed by the user lose their control characters and the
// blanks around them; a name left empty changes nothing. Lines the change does not touch are
// written back exactly as they were. Names of existing systems and emulators are used exactly as listed.

// What an operation did. NombreNoValido: a new name that Kaveli.rom could not hold
// (nombreSistemaValido, nombreEmuladorValido), refused before anything is written.
enum class Operacion { Hecha, Rechazada, SinCambios, NombreNoValido };
struct ResultadoBase {
    Operacion operacion = Operacion::SinCambios;
    bool catalogoReescrito = false;  // Kaveli.emu was rewritten: the caller reloads Catalogo (tables only)
    QString nombre{};  // a new system's or emulator's name as stored: typed control characters are blanks
};

// The five lines of a new system ("-" + name, "WEB1=", "*.ZIP", "'", separator) right before the
// end line, or at the end of a file that has none.
[[nodiscard]] QStringList lineasConSistemaNuevo(const QStringList &lineas, const QString &nombre);
// "+" + name and "WEB2=" right before the separator of the system's block.
[[nodiscard]] Result<QStringList> lineasConEmuladorNuevo(const QStringList &lineas, const QString &sistema,
                                                         const QString &nombre);
// Without the emulator line of that system's block and its lines up to its WEB2 line.
[[nodiscard]] Result<QStringList> lineasSinEmuladorBase(const QStringList &lineas, const QString &sistema,
                                                        const QString &emulador);
// The extension lines that a typed text gives: the parts between commas, without blanks around
// them, up to the first empty one, at most Catalogo::kExtensiones, each "*." + part in capitals.
[[nodiscard]] QStringList lineasExtensiones(const QString &texto);
// The lines between the system's WEB1 line and the next "'" line replaced by `extensiones`.
[[nodiscard]] Result<QStringList> lineasConExtensiones(const QStringList &lineas, const QString &sistema,
                                                       const QStringList &extensiones);
// "WEB1=" + address in place of the system's WEB1 line (and of any line before it in the block).
[[nodiscard]] Result<QStringList> lineasConWEB1(const QStringList &lineas, const QString &sistema,
                                                const QString &direccion);
// "WEB2=" + address in place of the emulator's WEB2 line (and of any line between the two).
[[nodiscard]] Result<QStringList> lineasConWEB2(const QStringList &lineas, const QString &sistema,
                                                const QString &emulador, const QString &direccion);

// `base` = the master database as loaded (BaseSistemas), `catalogo` = the user's catalogue as loaded
// from Kaveli.emu.
[[nodiscard]] Result<ResultadoBase> NuevoSistema(const QString &carpeta, const Catalogo &base,
                                                 const QString &nombre);
[[nodiscard]] Result<ResultadoBase> QuitaSistema(const QString &carpeta, const Catalogo &catalogo,
                                                 const QString &nombre);
[[nodiscard]] Result<ResultadoBase> NuevoEmulador(const QString &carpeta, const Catalogo &base,
                                                  const QString &sistema, const QString &nombre);
[[nodiscard]] Result<ResultadoBase> QuitaEmulador(const QString &carpeta, const Catalogo &catalogo,
                                                  const QString &sistema, const QString &emulador);
[[nodiscard]] Result<ResultadoBase> CambiaExtensiones(const QString &carpeta, const Catalogo &base,
                                                      const Catalogo &catalogo, const QString &sistema,
                                                      const QString &texto);
[[nodiscard]] Result<ResultadoBase> CambiaWEB1(const QString &carpeta, const Catalogo &base,
                                               const Catalogo &catalogo, const QString &sistema,
                                               const QString &direccion);
[[nodiscard]] Result<ResultadoBase> CambiaWEB2(const QString &carpeta, const Catalogo &base,
                                               const Catalogo &catalogo, const QString &sistema,
                                               const QString &emulador, const QString &direccion);

// The text the extension box is prefilled with ("ZIP,NES").
[[nodiscard]] QString textoExtensiones(const Catalogo &base, int s);

// A system is configured when the user's catalogue has its line; an emulator when that system
// is configured and one of its slots holds the emulator's line (both compared exactly).
[[nodiscard]] bool sistemaConfigurado(const Catalogo &catalogo, const QString &sistema);
[[nodiscard]] bool emuladorConfigurado(const Catalogo &catalogo, const QString &sistema,
                                       const QString &emulador);

}  // namespace kv
