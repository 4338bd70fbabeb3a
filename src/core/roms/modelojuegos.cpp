#include "core/roms/modelojuegos.h"

namespace kv {

ModeloJuegos::ModeloJuegos(const Fichas &fichas, QObject *parent)
    : QAbstractListModel(parent), fichas_(fichas)
{
}

void ModeloJuegos::llenar(QList<EntradaJuego> entradas, const QString &sistema)
{
    ordenarEntradas(entradas);
    beginResetModel();
    entradas_ = std::move(entradas);
    sistema_ = sistema;
    vista_ = fichas_.vista(sistema_);
    filas_ = filasDeVista(entradas_, fichas_.de(sistema_), vista_, fichas_.verOcultos());
    endResetModel();
}

void ModeloJuegos::vaciar()
{
    beginResetModel();
    entradas_.clear();
    filas_.clear();
    endResetModel();
}

void ModeloJuegos::verVista()
{
    beginResetModel();
    vista_ = fichas_.vista(sistema_);
    filas_ = filasDeVista(entradas_, fichas_.de(sistema_), vista_, fichas_.verOcultos());
    endResetModel();
}

int ModeloJuegos::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(filas_.size());
}

QVariant ModeloJuegos::data(const QModelIndex &indice, int rol) const
{
    const EntradaJuego *e = indice.isValid() ? entrada(indice.row()) : nullptr;
    if (!e)
        return {};
    switch (rol) {
    case Qt::DisplayRole:
        return e->texto;
    case RolFavorito:
        return ficha(indice.row()).favorito;
    case RolOculto:
        return ficha(indice.row()).oculto;
    default:
        return {};
    }
}

const EntradaJuego *ModeloJuegos::entrada(int fila) const
{
    return fila >= 0 && fila < filas_.size() ? &entradas_.at(filas_.at(fila)) : nullptr;
}

FichaJuego ModeloJuegos::ficha(int fila) const
{
    const EntradaJuego *e = entrada(fila);
    return e ? fichas_.de(sistema_).value(e->archivo) : FichaJuego{};
}

int ModeloJuegos::filaDe(const QString &archivo) const
{
    const qsizetype posicion = filaDeArchivo(entradas_, archivo);
    return posicion < 0 ? -1 : static_cast<int>(filas_.indexOf(static_cast<int>(posicion)));
}

}  // namespace kv
