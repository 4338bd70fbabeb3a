#pragma once

#include "core/launch/espera.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kv {

class TextosIdioma;

// The entries of a screenshot folder that the conversion takes: every name but "." and ".."
// ending in "PCX" in any case, folders included (the converter then refuses them), in name
// order since a listing has none. A missing folder, or none given, gives none.
[[nodiscard]] QStringList capturasPCX(const QString &carpeta);

// Why a screenshot stayed PCX: it cannot be read (or is no file), the folder cannot be
// written (the GIF, or the removal of the PCX), or the converter failed on it (a damaged
// picture, or no converter to run).
enum class MotivoFallo { Ninguno, Ilegible, NoEscribible, FalloConvertidor };

struct ResultadoConversion {
    int convertidas = 0;
    int fallidas = 0;                           // their PCX files stay
    MotivoFallo motivo = MotivoFallo::Ninguno;  // of the first failure
};

// Runs `convertidor` on each entry of `carpeta`, one after the other, as `espera` says. A PCX
// file is deleted only when the converter ended with status 0 and its GIF is there, so a
// failed conversion never loses the picture. `progreso(hechas, total)` follows each entry.
// The scratch files that an earlier, killed run left in the folder are removed first.
[[nodiscard]] ResultadoConversion convertirCapturas(const QString &convertidor, const QString &carpeta,
                                                    const QStringList &nombres, const Espera &espera,
                                                    const std::function<void(int, int)> &progreso);

// The report's body: "<MI> n <MD>" (or the one-file pair), and for failures a line with
// their count and one with the first one's reason.
[[nodiscard]] QString informeConversion(const TextosIdioma &textos, const ResultadoConversion &resultado);

}  // namespace kv
