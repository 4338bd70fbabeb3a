/*
 * Keeps the ROM and screenshot folders' last change times; comprobar compares fresh times with
 * them and keeps the fresh ones, so each change is reported once.
 */
#include "core/roms/vigia.h"

#include "core/base/folders.h"

namespace kv {

void VigiaCarpetas::anotar(const QString &roms, const QString &capturas)
{
    roms_ = folderChangeTime(roms);
    capturas_ = folderChangeTime(capturas);
}

VigiaCarpetas::Cambios VigiaCarpetas::comprobar(const QString &roms, const QString &capturas)
{
    const qint64 antesRoms = roms_;
    const qint64 antesCapturas = capturas_;
    anotar(roms, capturas);
    return {roms_ != antesRoms, capturas_ != antesCapturas};
}

}  // namespace kv
