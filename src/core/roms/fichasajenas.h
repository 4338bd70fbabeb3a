#pragma once

#include "core/base/failure.h"
#include "core/roms/fichas.h"
#include "core/roms/lectornombres.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

// What another front-end keeps of one game: its file name (Attract-Mode: its name without the
// extension), and its marks and games played as far as that front-end keeps them.
struct FichaAjena {
    QString nombre;
    bool sinExtension = false;
    bool favorito = false;
    bool oculto = false;
    int veces = 0;
    QDateTime ultima;
};

// The favourites and games played of another front-end's file, recognised by its contents:
// - EmulationStation's gamelist.xml: each <game>'s <path> with <favorite> and <hidden> ("true"),
//   <playcount> and <lastplayed> ("20231012T203015", local time). Read by LectorNombres, with its
//   bounds and refusals; another kind of XML list is refused.
// - RetroArch's playlists (JSON, items[].path; an archive's "#member" is cut): content_favorites
//   marks favourites; content_history, whose order is the latest first and which keeps no time,
//   counts each game played once, the first at the file's own time and each next one a second
//   earlier, so that the recent view keeps its order. Another playlist (a system's games) is
//   refused: it marks nothing.
// - Attract-Mode's tag files (Favourites.tag): one game name a line.
// Failures: LectorNombres' for XML; err::TypeMismatch for anything else that none of them is
// (with `rechazo` saying why); err::Overflow for a playlist or tag file over kMaxBytesFichas.
inline constexpr qint64 kMaxBytesFichas = 64 * 1024 * 1024;
[[nodiscard]] Result<QList<FichaAjena>> leerFichasAjenas(const QString &ruta,
                                                         std::optional<RechazoLista> &rechazo);

// Taken: games whose records changed; kept: games of the folder whose records already said as
// much; not found: names that no game of the folder has.
struct InformeFichas {
    int tomadas = 0;
    int conservadas = 0;
    int noEncontradas = 0;
};

// Joins the records read to those of `sistema`'s games listed in `archivos` (the ROM folder's
// names): by the file name, the same or else differing in capitals only (Attract-Mode: by the
// name without its extension). A favourite or hidden mark is added, never taken away; the
// larger count and the later game played win.
[[nodiscard]] InformeFichas juntarFichas(const QList<FichaAjena> &ajenas, const QStringList &archivos,
                                         const QString &sistema, Fichas &fichas);

[[nodiscard]] QString textoInformeFichas(const TextosIdioma &textos, const InformeFichas &informe);

}  // namespace kv
