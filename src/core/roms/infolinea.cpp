#include "core/roms/infolinea.h"

#include "core/base/folders.h"

#include <QFile>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

std::optional<qint64> tamano(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(resolvePath(path)).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<qint64>(st.st_size);
}

QString etiqueta(const QString &nombre)
{
    return nombre.right(3).toUpper() == u"ZIP" ? u" [ZIP]"_s : u" [NOR]"_s;
}

}  // namespace

QString formatoKilobytes(qint64 bytes, const QLocale &locale)
{
    const qint64 kb = qRound64(static_cast<double>(bytes) / 1024.0);
    if (kb == 0)
        return {};
    // Every group of three digits gets the separator, also in locales whose own number
    // format leaves four-digit numbers ungrouped.
    QString digits = QString::number(kb);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, locale.groupSeparator());
    return digits;
}

std::optional<QString> LineaInfo(const QString &entrada, const BaseRoms &baseRoms, TipoEmulador tipo,
                                 const QString &carpetaRoms, const QLocale &locale)
{
    if (!tipo.conocido())
        return std::nullopt;
    const bool carpeta = tipo.carpeta();
    const bool zip = tipo.zip();

    const qsizetype slot = baseRoms.ultimoPorDescripcion(entrada);
    if (slot >= 0) {
        const QString nombre = baseRoms.registros().at(slot).Nombre;
        if (carpeta)
            return nombre.toUpper() + u" [DIR]"_s;
        const QString archivo = zip ? nombre + u".ZIP"_s : nombre;
        const auto bytes = tamano(carpetaRoms + archivo);
        if (!bytes)
            return std::nullopt;
        if (zip)
            return nombre.toUpper() + u".ZIP "_s + formatoKilobytes(*bytes, locale) + u"Kb [ZIP]"_s;
        return nombre.toUpper() + u' ' + formatoKilobytes(*bytes, locale) + u"Kb "_s + etiqueta(nombre);
    }
    if (carpeta)
        return entrada.toUpper() + u" [DIR]"_s;
    const auto bytes = tamano(carpetaRoms + entrada);
    if (!bytes)
        return std::nullopt;
    if (zip)
        return entrada.toUpper() + u' ' + formatoKilobytes(*bytes, locale) + u"Kb [ZIP]"_s;
    return entrada + u' ' + formatoKilobytes(*bytes, locale) + u"Kb "_s + etiqueta(entrada);
}

}  // namespace kv
