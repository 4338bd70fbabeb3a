/*
 * Presents the scanned game entries as a flat Qt list model. `llenar` sorts the entries, then
 * `calcularFilas` asks the records for the system's view and the positions it shows, and
 * `aplicarFiltro` narrows those by the typed words. Two flags spare the tables in the common case:
 * `todasEnVista_` when the view is every entry in order, and `todas_` when, besides, nothing is
 * filtered, so a row is its entry's position. Every change runs between `beginResetModel` and
 * `endResetModel`, and the folded texts are cached by position.
 */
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
    // The cache holds the old list's texts by position and is refolded only when its size differs,
    // so a new list of the same size would keep stale texts without this clear.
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
    // With both flags true, `rowCount` reads `entradas_.size()`, here 0, so the empty tables are
    // never read.
    todasEnVista_ = todas_ = true;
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
    const FichasSistema &fichas = fichas_.de(sistema_);
    // Nothing kept of the system's games: the whole list in its order, without a table of its
    // rows (100,000 games, 400 KB).
    todasEnVista_ = vista_ == Vista::Todos && fichas.isEmpty();
    filasVista_ =
        todasEnVista_ ? QList<int>() : filasDeVista(entradas_, fichas, vista_, fichas_.verOcultos());
    aplicarFiltro();
}

// A keystroke narrows the view's rows, kept from when the view was made.
void ModeloJuegos::aplicarFiltro()
{
    todas_ = todasEnVista_ && palabras_.isEmpty();
    if (palabras_.isEmpty()) {
        filas_ = filasVista_;
        return;
    }
    // After `llenar` cleared the cache, the first keystroke folds all the entries, and later
    // keystrokes reuse them.
    if (plegados_.size() != entradas_.size()) {
        plegados_.resize(entradas_.size());
        for (qsizetype i = 0; i < entradas_.size(); ++i)
            plegados_[i] = plegar(entradas_[i].texto) + u'\n' + plegar(entradas_[i].archivo);
    }
    filas_.clear();
    const auto probar = [&](int posicion) {
        if (pasaFiltro(plegados_.at(posicion), palabras_))
            filas_.append(posicion);
    };
    if (todasEnVista_) {
        for (int posicion = 0; posicion < entradas_.size(); ++posicion)
            probar(posicion);
    } else {
        for (const int posicion : std::as_const(filasVista_))
            probar(posicion);
    }
}

int ModeloJuegos::enVista() const
{
    return static_cast<int>(todasEnVista_ ? entradas_.size() : filasVista_.size());
}

int ModeloJuegos::posicion(int fila) const
{
    if (fila < 0 || fila >= rowCount())
        return -1;
    // With `filas_` {5, 9, 12}, row 2 maps to entry 12.
    return todas_ ? fila : filas_.at(fila);
}

int ModeloJuegos::rowCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : static_cast<int>(todas_ ? entradas_.size() : filas_.size());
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
    const int p = posicion(fila);
    return p < 0 ? nullptr : &entradas_.at(p);
}

FichaJuego ModeloJuegos::ficha(int fila) const
{
    const EntradaJuego *e = entrada(fila);
    // Looked up by file name, so two entries that share a description keep their own records; an
    // unknown file yields a default record.
    return e ? fichas_.de(sistema_).value(e->archivo) : FichaJuego{};
}

int ModeloJuegos::filaDe(const QString &archivo) const
{
    const qsizetype p = filaDeArchivo(entradas_, archivo);
    // A missing file, or a list shown whole, makes the position the row; otherwise the row is its
    // place among the filtered rows, -1 if the filter drops it.
    if (p < 0 || todas_)
        return static_cast<int>(p);
    return static_cast<int>(filas_.indexOf(static_cast<int>(p)));
}

}  // namespace kv
