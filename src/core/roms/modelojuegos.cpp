#include "core/roms/modelojuegos.h"

#include "core/roms/filtro.h"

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
    plegados_.clear();
    sistema_ = sistema;
    calcularFilas();
    endResetModel();
}

void ModeloJuegos::vaciar()
{
    beginResetModel();
    entradas_.clear();
    plegados_.clear();
    filasVista_.clear();
    filas_.clear();
    endResetModel();
}

void ModeloJuegos::verVista()
{
    beginResetModel();
    calcularFilas();
    endResetModel();
}

void ModeloJuegos::filtrar(const QString &tecleado)
{
    beginResetModel();
    palabras_ = palabrasFiltro(tecleado);
    aplicarFiltro();
    endResetModel();
}

void ModeloJuegos::calcularFilas()
{
    vista_ = fichas_.vista(sistema_);
    filasVista_ = filasDeVista(entradas_, fichas_.de(sistema_), vista_, fichas_.verOcultos());
    aplicarFiltro();
}

// A keystroke narrows the view's rows, kept from when the view was made.
void ModeloJuegos::aplicarFiltro()
{
    if (palabras_.isEmpty()) {
        filas_ = filasVista_;
        return;
    }
    if (plegados_.size() != entradas_.size()) {
        plegados_.resize(entradas_.size());
        for (qsizetype i = 0; i < entradas_.size(); ++i)
            plegados_[i] = plegar(entradas_[i].texto) + u'\n' + plegar(entradas_[i].archivo);
    }
    filas_.clear();
    for (const int fila : std::as_const(filasVista_)) {
        if (pasaFiltro(plegados_.at(fila), palabras_))
            filas_.append(fila);
    }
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
