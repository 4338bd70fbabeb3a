// The catalogue reader and everything the drop-downs then ask of the tables. Input: a system
// name to look up, then the catalogue file.
#include "core/catalogue/catalogo.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The tables are large and cargar empties them, so one catalogue serves every run.
    static kv::Catalogo catalogo;
    FuzzInput input(data, size);
    const QString nombre = input.text();
    (void)catalogo.cargar(input.restAsLines());
    FUZZ_CHECK(catalogo.NumSistemas >= 0 && catalogo.NumSistemas <= kv::Catalogo::kSistemas);

    const int s = catalogo.buscarSistema(nombre);
    FUZZ_CHECK(s >= -1 && s < catalogo.NumSistemas);
    for (const kv::EntradaCombo &sistema : kv::entradasSistemas(catalogo)) {
        const int n = catalogo.numEmuladores(sistema.valor);
        FUZZ_CHECK(n >= 0 && n < kv::Catalogo::kSlots);
        for (int slot = 1; slot <= n; ++slot)
            (void)kv::valorLinea(catalogo.emulador(sistema.valor, slot).lineaROM);
        (void)kv::entradasEmuladores(catalogo, sistema.valor);
        (void)catalogo.patrones(sistema.valor);
    }
    (void)kv::posicionesSeleccion(catalogo, nombre, nombre);
    return 0;
}
