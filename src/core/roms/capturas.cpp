#include "core/roms/capturas.h"

#include "core/base/textfile.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The part before the first ".", or nothing when there is none.
QString antesDelPunto(const QString &nombre)
{
    const qsizetype punto = nombre.indexOf(u'.');
    return punto < 0 ? QString() : nombre.left(punto);
}

}  // namespace

QString nombreCaptura(const EntradaJuego &juego, TipoEmulador tipo)
{
    if (!tipo.conocido())
        return {};
    if (juego.descrita())
        return tipo.almacen() == Almacen::Archivos ? antesDelPunto(juego.nombre) : juego.nombre;
    return tipo.carpeta() ? juego.texto : antesDelPunto(juego.texto);
}

QString Capturas::buscar(const QString &carpeta, const QString &nombre)
{
    if (carpeta.isEmpty() || nombre.isEmpty())
        return {};
    const qint64 cambio = folderChangeTime(carpeta);
    if (!indice_ || carpeta != carpeta_ || cambio != cambio_) {
        carpeta_ = carpeta;
        cambio_ = cambio;
        indice_.emplace(carpeta);
    }
    for (const QString &extension : {u".GIF"_s, u".png"_s, u".jpg"_s, u".jpeg"_s}) {
        const QString archivo = nombre + extension;
        // A name as it stands wins over another that differs from it only in capitals.
        if (QFileInfo::exists(carpeta + archivo))
            return carpeta + archivo;
        if (const QString enDisco = indice_->find(archivo); !enDisco.isEmpty())
            return carpeta + enDisco;
    }
    return {};
}

}  // namespace kv
