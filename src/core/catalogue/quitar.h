#pragma once

#include "core/base/failure.h"
#include "core/catalogue/catalogo.h"

#include <QString>
#include <QStringList>

namespace kv {

// Removing a system or one of its emulators from the user's catalogue Kaveli.emu. The pure
// functions give the file's new lines and the positions the reload selects; the writers read
// the file, apply the change and rewrite it. Kaveli.sye and Kaveli.rom are never touched, so
// what was removed can be configured again and keeps its game descriptions.
//
// A system's block runs from its line "-" + name through its separator ("'-..."). A block
// whose separator is missing ends before the next system line or the end line, so that a
// file edited by hand never loses the system after the one removed.

// Lines [inicio, fin) of the block of the first system whose line is "-" + `sistema` (exact),
// the separator included when it is there; inicio -1 when there is no such line.
struct BloqueSistema {
    qsizetype inicio = -1;
    qsizetype fin = -1;
};
[[nodiscard]] BloqueSistema bloqueSistema(const QStringList &lineas, const QString &sistema);

// The lines without the block of the first system whose line is "-" + `sistema` (exact).
[[nodiscard]] QStringList lineasSinSistema(const QStringList &lineas, const QString &sistema);

// The lines without the emulator "+" + `emulador` (exact) of that system's block: its line
// "'", its own lines, up to the next line "'" or the separator. Removing the only emulator
// leaves the system line, WEB1, the extensions and the separator. An emulator of the same
// name under another system stays.
[[nodiscard]] QStringList lineasSinEmulador(const QStringList &lineas, const QString &sistema,
                                            const QString &emulador);

// The drop-down positions after removing system s: the system that followed it in order,
// or the new last one when it was the last; no emulator.
[[nodiscard]] PosicionesSeleccion posicionesSinSistema(const Catalogo &catalogo, int s);

// The positions after removing one emulator of system s: the same system, and its one
// remaining emulator when only one is left, else none.
[[nodiscard]] PosicionesSeleccion posicionesSinEmulador(const Catalogo &catalogo, int s);

// Rewrite Kaveli.emu of the program folder; on failure the file is as it was.
[[nodiscard]] Status QuitaSistema(const QString &carpetaPrograma, const QString &sistema);
[[nodiscard]] Status QuitaEmulador(const QString &carpetaPrograma, const QString &sistema,
                                   const QString &emulador);

}  // namespace kv
