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
    // The text is rebuilt word by word, each as it was typed with the blanks typed before it,
    // so that taking a word out never joins its neighbours.
    QString hecho;
    const auto poner = [&](QStringView antes, QStringView palabra) {
        if (!hecho.isEmpty())
            hecho += antes.isEmpty() ? QStringView(u" ") : antes;
        hecho += palabra;
    };
    const QString par = carpeta.isEmpty() ? QString() : opcion + u' ' + quoteShellWord(carpeta);
    bool puesto = false;
    qsizetype fin = 0;  // of the word before
    for (qsizetype i = 0; i < palabras.size(); ++i) {
        const ShellWordSpan &p = palabras.at(i);
        const QStringView antes = QStringView(parametros).mid(fin, p.begin - fin);
        fin = p.end;
        if (p.word != opcion) {
            QStringView escrita = QStringView(parametros).mid(p.begin, p.end - p.begin);
            // Only the last word can run to the end inside its quotes (or end in a lone
            // backslash), and the option added after it must not fall inside.
            const bool ultima = i + 1 == palabras.size();
            const QString cerrada =
                ultima && !puesto && !par.isEmpty() && splitShellWords(escrita + u" x"_s).size() != 2
                    ? quoteShellWord(p.word)
                    : QString();
            poner(antes, cerrada.isEmpty() ? escrita : QStringView(cerrada));
            continue;
        }
        // Every time the option is there it goes with its value, the word after it unless
        // that is another option; the first time, the folder takes its place. Given twice, the
        // emulator would take one of them and the folder shown might not be the one it uses.
        if (i + 1 < palabras.size() && !palabras.at(i + 1).word.startsWith(u'-'))
            fin = palabras.at(++i).end;
        if (!puesto && !par.isEmpty())
            poner(antes, par);
        puesto = true;
    }
    if (!puesto && !par.isEmpty())
        poner(u" ", par);
    return hecho;
}

}  // namespace kv
