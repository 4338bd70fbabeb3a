#include "core/roms/infolinea.h"

#include "core/roms/acciones.h"

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

std::optional<qint64> tamano(const std::optional<QByteArray> &path)
{
    struct stat st {};
    if (!path || ::stat(path->constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<qint64>(st.st_size);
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

std::optional<QString> LineaInfo(const EntradaJuego &juego, TipoEmulador tipo, const QString &carpetaRoms,
                                 const QLocale &locale)
{
    if (!tipo.conocido())
        return std::nullopt;
    const QString nombre = juego.descrita() ? juego.nombre : juego.texto;
    if (tipo.carpeta())
        return nombre.toUpper() + u" [DIR]"_s;
    // By the entry's own bytes: a name that is not UTF-8 has its size too.
    const auto bytes = tamano(rutaJuego(juego, carpetaRoms));
    if (!bytes)
        return std::nullopt;
    const QString kb = formatoKilobytes(*bytes, locale);
    if (tipo.zip()) {
        // A record's name has no archive ending: the line puts back the file's own.
        const QString extension = extensionArchivo(juego.archivo);
        return nombre.toUpper() + (juego.descrita() ? extension + u' ' : u" "_s) + kb + u"Kb"_s +
               (archivoJuego(juego.archivo) == Archivo::SieteZip ? u" [7Z]"_s : u" [ZIP]"_s);
    }
    return (juego.descrita() ? nombre.toUpper() : nombre) + u' ' + kb + u"Kb "_s + etiquetaArchivo(nombre);
}

}  // namespace kv
