// Kaveli.pre's line reader: the input is the file. Whatever it holds, a line read as a preset
// keeps every promise of the reader (names, a known kind, a package name, one option word),
// the ROM folder option it names then goes into its parameters once, and looking a pair up in
// the file gives the first preset its lines give for it.
#include "core/base/textfile.h"
#include "core/catalogue/preajustes.h"
#include "core/platform/processes.h"
#include "fuzzcheck.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTemporaryDir scratch;
    FUZZ_CHECK(scratch.isValid());
    {
        QFile file(scratch.filePath(QStringLiteral("Kaveli.pre")));
        FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) ==
                   static_cast<qint64>(size));
    }
    const kv::Result<QStringList> lineas = kv::readTextLines(scratch.filePath(QStringLiteral("Kaveli.pre")));
    FUZZ_CHECK(lineas.ok());

    static const QRegularExpression paquete(QStringLiteral("^[a-z0-9][a-z0-9+.-]+$"));
    std::optional<kv::LineaPreajuste> primera;
    for (const QString &linea : lineas.value()) {
        const std::optional<kv::LineaPreajuste> leida = kv::leerLineaPreajuste(linea);
        if (!leida)
            continue;
        const kv::Preajuste &p = leida->preajuste;
        FUZZ_CHECK(!leida->sistema.isEmpty() && !leida->emulador.isEmpty());
        FUZZ_CHECK(!p.programa.isEmpty() && !p.programa.contains(u'/') && !p.programa.contains(u' ') &&
                   !p.programa.startsWith(u'-') && p.programa != QStringLiteral("..") &&
                   p.programa != QStringLiteral("."));
        FUZZ_CHECK(p.valores.tipo.conocido());
        FUZZ_CHECK(p.paquete.isEmpty() || paquete.match(p.paquete).hasMatch());
        if (!p.opcionRoms.isEmpty()) {
            FUZZ_CHECK(p.opcionRoms.size() > 1 && p.opcionRoms.startsWith(u'-'));
            FUZZ_CHECK(kv::splitShellWords(p.opcionRoms) == QStringList{p.opcionRoms});
            const QString carpeta = QStringLiteral("/roms/my games/");
            const QStringList palabras =
                kv::splitShellWords(kv::conCarpetaRoms(p.valores.PAR1, p.opcionRoms, carpeta));
            FUZZ_CHECK(palabras.count(p.opcionRoms) == 1);
            FUZZ_CHECK(palabras.value(palabras.indexOf(p.opcionRoms) + 1) == carpeta);
        }
        if (!primera)
            primera = leida;
    }
    if (primera) {
        const std::optional<kv::Preajuste> hallado =
            kv::buscarPreajuste(scratch.path(), primera->sistema, primera->emulador);
        FUZZ_CHECK(hallado && *hallado == primera->preajuste);
    }
    return 0;
}
