// The catalogue reader and everything the drop-downs then ask of the tables. Input: a system
// name to look up, then the catalogue file.
#include "core/catalogue/catalogo.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kv::Catalogo catalogo;
    FuzzInput input(data, size);
    const QString nombre = input.text();
    (void)catalogo.cargar(input.restAsLines());
    FUZZ_CHECK(catalogo.NumSistemas() >= 0 && catalogo.NumSistemas() <= kv::Catalogo::kSistemas);

    const int s = catalogo.buscarSistema(nombre);
    FUZZ_CHECK(s >= -1 && s < catalogo.NumSistemas());
    for (const kv::EntradaCombo &sistema : kv::entradasSistemas(catalogo)) {
        const int n = catalogo.numEmuladores(sistema.valor);
        FUZZ_CHECK(n >= 0 && n < kv::Catalogo::kSlots);
        for (int slot = 1; slot <= n; ++slot) {
            // What the writer makes of a record, the reader takes back whole.
            const kv::Emulador e = catalogo.emulador(sistema.valor, slot);
            kv::Catalogo otra;
            FUZZ_CHECK(otra.cargar(QStringList{QStringLiteral("-S")} + kv::lineasEmulador(e)).ok());
            FUZZ_CHECK(otra.emulador(0, 1) == e);
        }
        (void)kv::entradasEmuladores(catalogo, sistema.valor);
        (void)catalogo.patrones(sistema.valor);
    }
    (void)kv::posicionesSeleccion(catalogo, nombre, nombre);
    return 0;
}
