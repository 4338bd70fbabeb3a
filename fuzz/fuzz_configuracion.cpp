// The settings reader and the rewrites of Kaveli.cfg. Input: the section marker, the value
// lines, the filter text, then the settings file.
#include "core/settings/configuracion.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const QString marcador = input.text();
    const QStringList valores = input.lines();
    const QString filtros = input.text();
    const QStringList lines = input.restAsLines();

    const kv::Result<bool> primera = kv::esPrimeraEjecucion(lines);
    FUZZ_CHECK(primera.ok() != lines.isEmpty());
    const kv::Configuracion configuracion = kv::leerValores(lines);
    FUZZ_CHECK(configuracion.FiltrosDirectorios.size() <= kv::Configuracion::kMaxFiltros);
    (void)kv::leerNumeros(configuracion);
    (void)kv::TextoFiltros(configuracion.FiltrosDirectorios);

    const QStringList seccion = kv::reescribirSeccion(lines, marcador, valores);
    bool conMarcador = false;
    for (const QString &line : lines)
        conMarcador = conMarcador || line.left(2) == marcador;
    // Without the section heading nothing may change.
    if (!conMarcador)
        FUZZ_CHECK(seccion == lines);
    (void)kv::leerValores(seccion);

    const QStringList conFiltros = kv::reescribirFiltros(lines, filtros);
    (void)kv::leerValores(conFiltros);
    return 0;
}
