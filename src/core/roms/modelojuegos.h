#pragma once

#include "core/roms/fichas.h"
#include "core/roms/listaroms.h"

#include <QAbstractListModel>

namespace kv {

// The games of the list in the order shown (`ordenarEntradas`), each row the scan's own record,
// seen through the view that the records of the system keep (`filasDeVista`) and narrowed by the
// words of a filter. A view shows the text; everything that acts on a game asks for its record
// by row.
class ModeloJuegos final : public QAbstractListModel {
    Q_OBJECT
public:
    // Whether a row's game is a favourite, or hidden (shown only while hidden games are).
    enum Rol { RolFavorito = Qt::UserRole, RolOculto };

    ModeloJuegos(const Fichas &fichas, QObject *parent);

    // The games of `sistema`, seen in the view its records keep, through the filter in use.
    void llenar(QList<EntradaJuego> entradas, const QString &sistema);
    void vaciar();
    // The records or the view changed: the rows again.
    void verVista();
    // Only the games whose text or file name holds every word typed (filtro.h); none typed:
    // every game of the view. The games' texts are folded once per list, when first filtered.
    void filtrar(const QString &tecleado);
    [[nodiscard]] bool filtrado() const { return !palabras_.isEmpty(); }

    [[nodiscard]] int rowCount(const QModelIndex &padre = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &indice, int rol) const override;

    [[nodiscard]] Vista vista() const { return vista_; }
    // Every game listed, whatever the view shows.
    [[nodiscard]] int total() const { return static_cast<int>(entradas_.size()); }
    // The games the view shows before the filter.
    [[nodiscard]] int enVista() const;
    [[nodiscard]] const QString &sistema() const { return sistema_; }
    // The record of a row; none outside the list.
    [[nodiscard]] const EntradaJuego *entrada(int fila) const;
    // What the user keeps of a row's game; an empty record for one never marked or played.
    [[nodiscard]] FichaJuego ficha(int fila) const;
    // The row of the game made from that file, -1 when the view does not show it.
    [[nodiscard]] int filaDe(const QString &archivo) const;

private:
    void calcularFilas();
    void aplicarFiltro();
    // The position in entradas_ of a row shown, -1 for none.
    [[nodiscard]] int posicion(int fila) const;

    const Fichas &fichas_;
    QString sistema_;
    QList<EntradaJuego> entradas_;
    QList<int> filasVista_;     // the positions in entradas_ that the view shows, in its order
    QList<int> filas_;          // ... of those, the ones the filter leaves
    bool todasEnVista_ = true;  // the view shows every entry in order: filasVista_ is not made
    bool todas_ = true;         // ... and no filter narrows it: nor is filas_
    Vista vista_ = Vista::Todos;
    QStringList palabras_;     // the filter's, folded
    QList<QString> plegados_;  // each entry's text and file name, folded; made when first filtered
};

}  // namespace kv
