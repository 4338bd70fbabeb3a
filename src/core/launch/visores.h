#pragma once

#include "core/base/failure.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

// What the main window's text viewer shows of an emulator: its documentation or its
// configuration file.
enum class TipoVisor { Ayuda, Configuracion };

// The most the viewer reads of an emulator's file, in bytes.
inline constexpr qint64 kLimiteVisor = 32000;
// The program's own guide and questions are shown whole; this only keeps a wrong file in
// their place from filling the memory.
inline constexpr qint64 kLimiteTextoPrograma = qint64(1) << 20;

// The folders a search of the Linux places starts from: the root of the system folders ("/";
// a test puts a folder of its own in its place) and the user's home.
struct LugaresSistema {
    QString raiz;
    QString home;
};
[[nodiscard]] LugaresSistema lugaresDelVisor();

// The executable's name without its last four characters ("NESEMU.EXE", "NESEMU.COM":
// "NESEMU"). A Linux program's name has no extension to lose and is its own stem ("fceux").
[[nodiscard]] QString raizEjecutable(const QString &exe);

// The candidate files of the emulator folder, in the order they are tried.
[[nodiscard]] QStringList candidatosVisor(TipoVisor tipo, const QString &exe);

// The first candidate that is an ordinary file (or a link to one), its name matched ignoring
// case, as it is on disk: a folder, a named pipe, a socket or a device of a candidate's name
// is passed over like a missing one. When none is and the program lives in a system folder (/usr/bin,
// /usr/games ...), the places Linux keeps the same files come next: the documentation folder
// /usr/share/doc/PROGRAM/ (READMEs, also gzip-compressed), the configuration folders
// ~/.config/PROGRAM/ and ~/.PROGRAM/ (PROGRAM.ini/.cfg/.conf first, then any other such file).
[[nodiscard]] std::optional<QString> buscarArchivoVisor(TipoVisor tipo, const QString &exe,
                                                        const LugaresSistema &lugares);

// The text the viewer shows of a file: its first `limite` bytes (of the unpacked text for a
// ".gz" file), decoded as the data files are, without the blanks at its end; CR LF line ends
// become LF. `recortado` tells that the file held more.
struct TextoVisor {
    QString texto;
    bool recortado = false;
};
// Fails when the file cannot be read: missing (err::FileNotFound), refused
// (err::PermissionDenied), not an ordinary file (err::PathAccess: it is never opened in a way
// that could wait), or a damaged ".gz".
[[nodiscard]] Result<TextoVisor> leerTextoVisor(const QString &ruta, qint64 limite = kLimiteVisor);

}  // namespace kv
