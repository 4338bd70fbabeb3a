/*
 * Folds names and typed text to a lower-case, accent-free form and tests whether a folded name
 * holds every typed word. A name is folded with plegar, the typed text is split with
 * palabrasFiltro, and pasaFiltro compares the two.
 */
#include "core/roms/filtro.h"

#include <algorithm>

namespace kv {

QString plegar(QStringView texto)
{
    // Most names are plain ASCII: folded as they are, without decomposing them.
    if (std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return texto.toString().toLower();
    QString sinAcentos;
    const QString descompuesto = texto.toString().normalized(QString::NormalizationForm_KD);
    sinAcentos.reserve(descompuesto.size());
    for (const QChar c : descompuesto) {
        if (c.category() != QChar::Mark_NonSpacing)
            sinAcentos += c;
    }
    return sinAcentos.toCaseFolded();
}

QStringList palabrasFiltro(QStringView tecleado)
{
    QStringList palabras;
    // Runs of spaces give no empty words, so text made only of spaces yields no words at all.
    for (const QStringView palabra : tecleado.split(u' ', Qt::SkipEmptyParts)) {
        if (const QString p = plegar(palabra.trimmed()); !p.isEmpty())
            palabras.append(p);
    }
    return palabras;
}

bool pasaFiltro(QStringView plegado, const QStringList &palabras)
{
    // With no words, every name passes. Each word is a substring test in any order: "mar sup"
    // matches "super mario".
    return std::all_of(palabras.cbegin(), palabras.cend(),
                       [&](const QString &p) { return plegado.contains(p); });
}

}  // namespace kv
