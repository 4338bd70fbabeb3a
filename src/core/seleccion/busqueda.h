#pragma once

#include <QAbstractItemModel>
#include <QString>

#include <functional>

namespace kv {

// The row of the first entry of the list that begins with `texto`, else of the first that
// contains it, ignoring case; -1 when none does or `texto` is empty. The list is asked for the
// texts it shows, in the order it shows them.
[[nodiscard]] int buscarEntrada(const QAbstractItemModel &lista, const QString &texto);

// Finding an entry of a list by typing its name: the characters typed build the text looked
// for, and a pause longer than `pausaMs` starts a new one. The clock (milliseconds, any
// origin) is given so that a test can move time on without waiting.
class BusquedaTecleada {
public:
    using Reloj = std::function<qint64()>;
    static constexpr qint64 kPausaMs = 2000;

    explicit BusquedaTecleada(Reloj reloj = relojMonotono(), qint64 pausaMs = kPausaMs);

    // Adds what was typed and gives the row found, or -1.
    [[nodiscard]] int teclear(const QString &caracteres, const QAbstractItemModel &lista);
    // Takes back the last character and gives the row the shorter text finds, or -1 when
    // nothing is left to look for.
    [[nodiscard]] int borrar(const QAbstractItemModel &lista);
    void limpiar() { texto_.clear(); }

    // The text being looked for; empty once the pause has passed.
    [[nodiscard]] QString texto() const;

    [[nodiscard]] static Reloj relojMonotono();

private:
    void caducar();

    Reloj reloj_;
    qint64 pausaMs_;
    qint64 ultimaTecla_ = 0;
    QString texto_;
};

}  // namespace kv
