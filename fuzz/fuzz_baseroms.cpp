// The ROM database reader and its rewrites. Input: the system, the key, the emulator, the old
// and new parameters, the entry, the name, the new description, the emulator kind, then Kaveli.rom.
#include "core/roms/baseroms.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const QString sistema = input.text();
    const QString clave = input.text();
    const QString emulador = input.text();
    const QString anteriores = input.text();
    const QString nuevos = input.text();
    const QString entrada = input.text();
    const QString nombre = input.text();
    const QString nueva = input.text();
    const QString tipo = input.text();
    const QStringList lines = input.restAsLines();

    kv::BaseRoms base;
    base.CargarSeccion(lines, sistema);
    FUZZ_CHECK(base.numVisibles() <= base.registros().size());
    for (const QString &buscado : {nombre, entrada}) {
        FUZZ_CHECK(base.primeroPorNombre(buscado) < base.numVisibles());
        FUZZ_CHECK(base.primeroPorArchivoZip(buscado) < base.numVisibles());
    }

    (void)kv::LeerParametrosEmulador(lines, clave, sistema, emulador);
    (void)kv::lineasConParametros(lines, clave, sistema, emulador, anteriores, nuevos);
    (void)kv::lineasConDescripcion(lines, sistema, entrada, nombre, nueva,
                                   kv::TipoEmulador(tipo.isEmpty() ? QChar(u'0') : tipo.front()));
    const QStringList conSeccion = kv::lineasConSeccionNueva(lines, sistema);
    (void)kv::lineasSinSeccion(conSeccion, sistema);
    (void)kv::lineasSinSeccion(lines, sistema);
    return 0;
}
