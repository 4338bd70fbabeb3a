// Kaveli.jug's reader and writer, and the views made from it. Input: the system, then the file.
// What is read must be written back to a file that reads the same again.
#include "core/roms/fichas.h"
#include "fuzzcheck.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const QString sistema = input.text();
    const QByteArray archivo = input.rest();

    kv::Fichas fichas;
    fichas.leer(archivo);
    const QByteArray escrito = fichas.contenido();
    kv::Fichas otra;
    otra.leer(escrito);
    FUZZ_CHECK(otra.contenido() == escrito);
    FUZZ_CHECK(otra.de(sistema) == fichas.de(sistema));

    QList<kv::EntradaJuego> entradas;
    for (auto it = fichas.de(sistema).cbegin(); it != fichas.de(sistema).cend(); ++it)
        entradas.append({it.key(), it.key(), {}, {}});
    for (const kv::Vista vista :
         {kv::Vista::Todos, kv::Vista::Favoritos, kv::Vista::Recientes, kv::Vista::MasJugados}) {
        for (const int fila : kv::filasDeVista(entradas, fichas.de(sistema), vista, fichas.verOcultos()))
            FUZZ_CHECK(fila >= 0 && fila < entradas.size());
    }
    return 0;
}
