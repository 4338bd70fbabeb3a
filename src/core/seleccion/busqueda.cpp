/*
 * Finds a row by typed text: buscarEntrada scans the model's first column for a prefix, then for a
 * substring; BusquedaTecleada builds that text from keys and drops it once the clock shows more
 * than pausaMs_ since the last key.
 */
#include "core/seleccion/busqueda.h"

#include <chrono>

namespace kv {

int buscarEntrada(const QAbstractItemModel &lista, const QString &texto)
{
    if (texto.isEmpty())
        return -1;
    const int filas = lista.rowCount();
    const auto buscar = [&](auto encaja) {
        for (int i = 0; i < filas; ++i) {
            if (encaja(lista.index(i, 0).data().toString()))
                return i;
        }
        return -1;
    };
    // Prefix matches are tried over the whole list first: typing "ba" picks "Baraduke" at row 5
    // over "Alibaba" at row 2.
    const int fila = buscar([&](const QString &t) { return t.startsWith(texto, Qt::CaseInsensitive); });
    return fila >= 0 ? fila
                     : buscar([&](const QString &t) { return t.contains(texto, Qt::CaseInsensitive); });
}

BusquedaTecleada::BusquedaTecleada(Reloj reloj, qint64 pausaMs) : reloj_(std::move(reloj)), pausaMs_(pausaMs)
{
}

BusquedaTecleada::Reloj BusquedaTecleada::relojMonotono()
{
    return [] {
        using namespace std::chrono;
        return static_cast<qint64>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    };
}

void BusquedaTecleada::caducar()
{
    if (reloj_() - ultimaTecla_ > pausaMs_)
        texto_.clear();
}

int BusquedaTecleada::teclear(const QString &caracteres, const QAbstractItemModel &lista)
{
    // Expires the old text first, so a key after a long pause starts a new search instead of
    // extending it.
    caducar();
    texto_ += caracteres;
    ultimaTecla_ = reloj_();
    return buscarEntrada(lista, texto_);
}

int BusquedaTecleada::borrar(const QAbstractItemModel &lista)
{
    caducar();
    texto_.chop(1);
    ultimaTecla_ = reloj_();
    return buscarEntrada(lista, texto_);
}

QString BusquedaTecleada::texto() const
{
    return reloj_() - ultimaTecla_ > pausaMs_ ? QString() : texto_;
}

}  // namespace kv
