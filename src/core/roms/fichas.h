#pragma once

#include "core/base/failure.h"
#include "core/roms/listaroms.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace kv {

class TextosIdioma;

// What the user keeps of one game: marked as a favourite, hidden, and how much it was played.
struct FichaJuego {
    bool favorito = false;
    bool oculto = false;
    int veces = 0;
    qint64 segundos = 0;
    QDateTime ultima;  // the end of the last game played, in UTC; none before the first
    [[nodiscard]] bool vacia() const
    {
        return !favorito && !oculto && veces == 0 && segundos == 0 && !ultima.isValid();
    }
    bool operator==(const FichaJuego &) const = default;
};

// A system's records, by the game's file or folder name as the ROM folder lists it: never a
// whole path, so a collection moved to another drive keeps them, and every emulator of the
// system shares them.
using FichasSistema = QHash<QString, FichaJuego>;

// A game played for `ms` milliseconds, ending at `fin`.
void anotarPartida(FichaJuego &ficha, qint64 ms, const QDateTime &fin);

// The ways the list can be seen; F4 goes through them in this order.
enum class Vista { Todos, Favoritos, Recientes, MasJugados };
[[nodiscard]] Vista siguienteVista(Vista vista);

// The positions in `entradas` (the list's order) that `vista` shows, in its order: the
// favourites in the list's order, the games played by their last game (the latest first) or by
// their time played (the longest first), ties in the list's order. Hidden games are left out
// unless `verOcultos`.
[[nodiscard]] QList<int> filasDeVista(const QList<EntradaJuego> &entradas, const FichasSistema &fichas,
                                      Vista vista, bool verOcultos);

// A row to jump to among `filas` rows, drawn by `azar` (a number below its argument): never
// `actual` while there are two or more; -1 for an empty list.
template <typename Azar> [[nodiscard]] int filaAlAzar(int filas, int actual, Azar &&azar)
{
    if (filas <= 0)
        return -1;
    if (filas == 1 || actual < 0 || actual >= filas)
        return filas == 1 ? 0 : azar(filas);
    const int fila = azar(filas - 1);
    return fila >= actual ? fila + 1 : fila;
}

// "Played 3 times", the time played and the day of the last game, one per line; empty for a
// game never played.
[[nodiscard]] QString textoPartidas(const FichaJuego &ficha, const TextosIdioma &textos,
                                    const QLocale &locale);

// The file Kaveli.jug of the program folder: the records of every system, the view each system
// was left in, and whether hidden games are shown. Plain text, one record a line, fields
// separated by tabs; a tab, a line break or a backslash within a name is written as "\t",
// "\n", "\r" or "\\". Lines it does not understand are kept as they are at the next rewrite.
class Fichas {
public:
    static inline const QString kArchivo = QStringLiteral("Kaveli.jug");
    // Far more than a line for each game of the largest collections.
    static constexpr qint64 kMaxBytes = qint64(256) << 20;

    // Reads the file of the program folder. A missing file is an empty one. A file that cannot
    // be read fails, and is then never written over: the records stay those of this run.
    Status cargar(const QString &carpetaPrograma);
    // Rewrites the file crash-safely with what is held now.
    [[nodiscard]] Status grabar() const;

    // The file's bytes read, and as they are written.
    void leer(QByteArrayView bytes);
    [[nodiscard]] QByteArray contenido() const;
    // Lines of the file that were not understood, kept as they are.
    [[nodiscard]] int lineasAjenas() const { return static_cast<int>(ajenas_.size()); }

    [[nodiscard]] const FichasSistema &de(const QString &sistema) const;
    // The record of a game, made when it has none.
    [[nodiscard]] FichaJuego &ficha(const QString &sistema, const QString &archivo);

    [[nodiscard]] Vista vista(const QString &sistema) const { return vistas_.value(sistema, Vista::Todos); }
    void ponerVista(const QString &sistema, Vista vista);
    [[nodiscard]] bool verOcultos() const { return verOcultos_; }
    void ponerVerOcultos(bool ver) { verOcultos_ = ver; }

    // A system removed from the catalogue loses its records when the user does not keep them
    // for its return under the same name.
    void quitarSistema(const QString &sistema);
    [[nodiscard]] bool tieneSistema(const QString &sistema) const;
    // False when the file was there but could not be read: nothing is then written over it.
    [[nodiscard]] bool legible() const { return legible_; }

private:
    QString ruta_;
    bool legible_ = true;
    QHash<QString, FichasSistema> sistemas_;
    QHash<QString, Vista> vistas_;
    bool verOcultos_ = false;
    QStringList ajenas_;
};

}  // namespace kv
