#include "core/roms/modelojuegos.h"

namespace kv {

void ModeloJuegos::llenar(QList<EntradaJuego> entradas)
{
    ordenarEntradas(entradas);
    beginResetModel();
    entradas_ = std::move(entradas);
    endResetModel();
}

void ModeloJuegos::vaciar()
{
    beginResetModel();
    entradas_.clear();
    endResetModel();
}

int ModeloJuegos::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(entradas_.size());
}

QVariant ModeloJuegos::data(const QModelIndex &indice, int rol) const
{
    const EntradaJuego *e = indice.isValid() ? entrada(indice.row()) : nullptr;
    if (!e || rol != Qt::DisplayRole)
        return {};
    return e->texto;
}

const EntradaJuego *ModeloJuegos::entrada(int fila) const
{
    return fila >= 0 && fila < entradas_.size() ? &entradas_.at(fila) : nullptr;
}

int ModeloJuegos::filaDe(const QString &archivo) const
{
    return static_cast<int>(filaDeArchivo(entradas_, archivo));
}

}  // namespace kv
