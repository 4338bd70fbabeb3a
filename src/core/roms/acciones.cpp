/*
 * Derives from one game entry the key its parameters are stored under and the byte path of its
 * file inside the ROM folder.
 */
#include "core/roms/acciones.h"

#include "core/base/folders.h"

#include <QFile>

namespace kv {

QString claveParametros(const EntradaJuego &juego)
{
    return juego.descrita() ? juego.nombre : juego.archivo;
}

std::optional<QByteArray> rutaJuego(const EntradaJuego &juego, const QString &carpetaRoms)
{
    if (!isSingleName(juego.archivo) || carpetaRoms.isEmpty())
        return std::nullopt;
    QByteArray ruta = QFile::encodeName(carpetaRoms);
    if (!ruta.endsWith('/'))
        ruta += '/';
    // Prefers nativo, the bytes the listing gave, over re-encoding archivo.
    return ruta + (juego.nativo.isEmpty() ? QFile::encodeName(juego.archivo) : juego.nativo);
}

}  // namespace kv
