// The settings reader and the rewrites of Kaveli.cfg. Input: the section marker, the value
// lines, the filter text, then the settings file.
#include "core/settings/configuracion.h"
#include "fuzzinput.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const QString marcador = input.text();
    const QStringList valores = input.lines();
    const QString filtros = input.text();
    const QStringList lines = input.restAsLines();

    const kv::Result<bool> primera = kv::esPrimeraEjecucion(lines);
    FUZZ_CHECK(primera.ok() != lines.isEmpty());
    const kv::LecturaConfiguracion lectura = kv::leerValores(lines);
    FUZZ_CHECK(lectura.configuracion.FiltrosDirectorios.size() <= kv::Configuracion::kMaxFiltros);
    for (const int sistemas : {0, 1, 151}) {
        // Once checked, every position is a number a fill can place.
        const kv::Result<kv::Configuracion> c = kv::comprobarConfiguracion(lectura, sistemas);
        if (c.ok())
            FUZZ_CHECK(std::isfinite(c.value().UltimoSistema) && std::isfinite(c.value().UltimoEmulador));
    }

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
