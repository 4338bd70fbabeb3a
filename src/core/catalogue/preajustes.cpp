#include "core/catalogue/preajustes.h"

#include "core/base/browse.h"
#include "core/base/folders.h"
#include "core/base/textfile.h"
#include "core/platform/processes.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

constexpr qsizetype kCamposMinimos = 6;
constexpr qsizetype kCamposMaximos = 8;

// A name findProgram can look up: no folder, and nothing a shell or the emulator's own
// option parser would read as something else.
bool esNombrePlano(const QString &nombre)
{
    return isSingleName(nombre) && !nombre.startsWith(u'-') && !nombre.contains(u' ');
}

// Debian's rule for a package name: lower-case letters, digits, "+", "-" and ".", at least two
// characters, beginning with a letter or digit.
bool esNombrePaquete(const QString &nombre)
{
    static const QRegularExpression paquete(u"^[a-z0-9][a-z0-9+.-]+$"_s);
    return paquete.match(nombre).hasMatch();
}

bool esOpcion(const QString &opcion)
{
    return opcion.size() > 1 && opcion.startsWith(u'-') && splitShellWords(opcion) == QStringList{opcion};
}

}  // namespace

std::optional<LineaPreajuste> leerLineaPreajuste(const QString &linea)
{
    if (linea.trimmed().isEmpty() || linea.startsWith(u'\''))
        return std::nullopt;
    QStringList campos = splitFields(linea);
    if (campos.size() < kCamposMinimos || campos.size() > kCamposMaximos)
        return std::nullopt;
    campos.resize(kCamposMaximos);
    const QString &paquete = campos.at(6);
    const QString &opcionRoms = campos.at(7);
    if ((!paquete.isEmpty() && !esNombrePaquete(paquete)) || (!opcionRoms.isEmpty() && !esOpcion(opcionRoms)))
        return std::nullopt;
    const QString &digito = campos.at(5);
    if (digito.size() != 1 || !QStringView(u"01235678").contains(digito.at(0)))
        return std::nullopt;
    if (campos.at(0).isEmpty() || campos.at(1).isEmpty() || !esNombrePlano(campos.at(2)))
        return std::nullopt;
    Emulador valores;
    valores.PAR1 = campos.at(3);
    valores.PAR2 = campos.at(4);
    valores.tipo = TipoEmulador(digito.at(0));
    return LineaPreajuste{campos.at(0), campos.at(1), Preajuste{campos.at(2), valores, paquete, opcionRoms}};
}

std::optional<Preajuste> buscarPreajuste(const QString &carpetaPrograma, const QString &sistema,
                                         const QString &emulador)
{
    const Result<QStringList> lineas = readTextLines(joinPath(carpetaPrograma, u"Kaveli.pre"_s));
    if (!lineas.ok())
        return std::nullopt;
    for (const QString &linea : lineas.value()) {
        const std::optional<LineaPreajuste> leida = leerLineaPreajuste(linea);
        if (leida && leida->sistema == sistema && leida->emulador == emulador)
            return leida->preajuste;
    }
    return std::nullopt;
}

QString programaHabitual(const QString &emulador)
{
    QString nombre;
    for (const QChar c : emulador) {
        if (c.isLetterOrNumber())
            nombre += c.toLower();
    }
    return nombre;
}

QString conCarpetaRoms(const QString &parametros, const QString &opcion, const QString &carpeta)
{
    const QList<ShellWordSpan> palabras = shellWordSpans(parametros);
    const auto es = std::find_if(palabras.begin(), palabras.end(),
                                 [&](const ShellWordSpan &p) { return p.word == opcion; });
    const QString valor = quoteShellWord(carpeta);
    if (es == palabras.end()) {
        if (carpeta.isEmpty())
            return parametros;
        const QString antes =
            QStringView(parametros).trimmed().isEmpty() ? QString() : parametros.trimmed() + u' ';
        return antes + opcion + u' ' + valor;
    }
    // The option's value is the word after it, unless that is another option.
    const auto siguiente = es + 1;
    const bool conValor = siguiente != palabras.end() && !siguiente->word.startsWith(u'-');
    if (carpeta.isEmpty()) {
        const QString antes = parametros.left(es->begin).trimmed();
        const QString despues = parametros.mid(conValor ? siguiente->end : es->end).trimmed();
        return antes.isEmpty() || despues.isEmpty() ? QString(antes + despues)
                                                    : QString(antes + u' ' + despues);
    }
    if (conValor)
        return parametros.left(siguiente->begin) + valor + parametros.mid(siguiente->end);
    return parametros.left(es->end) + u' ' + valor + parametros.mid(es->end);
}

}  // namespace kv
