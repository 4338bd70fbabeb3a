#include "core/catalogue/preajustes.h"

#include "core/base/examinar.h"
#include "core/base/folders.h"
#include "core/base/textfile.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

constexpr qsizetype kCampos = 6;

// A name buscarPrograma can look up: no folder, and nothing a shell or the emulator's own
// option parser would read as something else.
bool esNombrePlano(const QString &nombre)
{
    return isSingleName(nombre) && !nombre.startsWith(u'-') && !nombre.contains(u' ');
}

}  // namespace

std::optional<LineaPreajuste> leerLineaPreajuste(const QString &linea)
{
    if (linea.trimmed().isEmpty() || linea.startsWith(u'\''))
        return std::nullopt;
    const QStringList campos = splitFields(linea);
    if (campos.size() != kCampos)
        return std::nullopt;
    const QString &digito = campos.at(5);
    if (digito.size() != 1 || !QStringView(u"01235678").contains(digito.at(0)))
        return std::nullopt;
    if (campos.at(0).isEmpty() || campos.at(1).isEmpty() || !esNombrePlano(campos.at(2)))
        return std::nullopt;
    return LineaPreajuste{campos.at(0), campos.at(1),
                          Preajuste{campos.at(2), campos.at(3), campos.at(4), digito.at(0).digitValue()}};
}

std::optional<Preajuste> buscarPreajuste(const QString &programFolder, const QString &sistema,
                                         const QString &emulador)
{
    const Result<QStringList> lineas = readTextLines(unirRuta(programFolder, u"Kaveli.pre"_s));
    if (!lineas.ok())
        return std::nullopt;
    for (const QString &linea : lineas.value()) {
        const std::optional<LineaPreajuste> leida = leerLineaPreajuste(linea);
        if (leida && leida->sistema == sistema && leida->emulador == emulador)
            return leida->preajuste;
    }
    return std::nullopt;
}

}  // namespace kv
