#pragma once

#include "core/roms/listaroms.h"

#include <QAbstractListModel>

namespace kv {

// The games of the list in the order shown (`ordenarEntradas`), each row the scan's own record.
// A view shows the text; everything that acts on a game asks for its record by row.
class ModeloJuegos final : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void llenar(QList<EntradaJuego> entradas);
    void vaciar();

    [[nodiscard]] int rowCount(const QModelIndex &padre = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &indice, int rol) const override;

    // The record of a row; none outside the list.
    [[nodiscard]] const EntradaJuego *entrada(int fila) const;
    // The row of the game made from that file, -1 when the list has none.
    [[nodiscard]] int filaDe(const QString &archivo) const;

private:
    QList<EntradaJuego> entradas_;
};

}  // namespace kv
