#pragma once

#include "core/base/failure.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv {

// The settings of Kaveli.cfg, held as the texts that follow the "-" of their value lines.
struct Configuracion {
    static constexpr int kMaxFiltros = 150;

    QString UltimoSistema;
    QString UltimoEmulador;
    QString GrabarUltimo;
    QString TipoEditor;
    QString MensajeFinDOS;
    QString ArchivoIdioma;
    // Entries 1, 2, 3 ... of the folder filters, stored from index 0.
    QStringList FiltrosDirectorios;
    // The filters joined by ",", as the advanced options show them.
    QString TextoFiltros;
};

// The emulator position that selects no emulator.
inline constexpr int kSinEmuladorSeleccionado = 696969;

// The numeric settings as numbers, read once at start-up. A position that is no number is
// kept as its failure: it is an error only where it is used (an empty catalogue uses none).
struct NumerosConfiguracion {
    bool grabarUltimo = true;
    Result<double> UltimoSistema{0.0};
    Result<double> UltimoEmulador{double(kSinEmuladorSeleccionado)};
    std::optional<double> TipoEditor;  // none when it is no number
};

// The numbers of the settings, compared by value ("0.4" is not 0). GrabarUltimo must be a
// number; with it 0 the saved positions are not read: the first system and no emulator.
[[nodiscard]] Result<NumerosConfiguracion> leerNumeros(const Configuracion &configuracion);

// The number a numeric setting holds, blanks around it allowed; a text that is no number
// (an empty one included) fails with err::TypeMismatch, one beyond a whole number's range
// with err::Overflow.
[[nodiscard]] Result<double> valorNumerico(const QString &valor);

// The place a position names among `cuantos` entries, or -1 when it names none (a fraction,
// a negative number, a place past the end).
[[nodiscard]] int posicionValida(double posicion, int cuantos);

inline const QString kArchivoConfiguracion = QStringLiteral("Kaveli.cfg");

// The values read from the lines of a settings file (the reading pass, without the first-run
// check).
[[nodiscard]] Configuracion leerValores(const QStringList &lines);

// True when some comma-separated field of the lines is exactly "VACIO". Empty text (nothing
// to read at all) fails with err::InputPastEnd.
[[nodiscard]] Result<bool> esPrimeraEjecucion(const QStringList &lines);

// Reads Kaveli.cfg from the program folder. When the file still holds the first-run marker,
// `primeraInstalacion` runs (it shows the language chooser, which writes the file) and the
// reading goes on with what the file holds then; a chooser that could not write the file
// gives its failure.
[[nodiscard]] Result<Configuracion> LeeConfiguracion(const QString &programFolder,
                                                     const std::function<Status()> &primeraInstalacion);

// The 37-line settings file of a first run, for the language line "-KV-ESP.LNG", ...
[[nodiscard]] QStringList lineasConfiguracionInicial(const QString &lineaIdioma);
[[nodiscard]] Status EscribeConfiguracionInicial(const QString &programFolder, const QString &lineaIdioma);

// Replaces the value lines of the section whose heading begins with `marcador` ("'U", "'S",
// "'E", "'M" or "'A"); each value line already begins with "-".
[[nodiscard]] QStringList reescribirSeccion(const QStringList &lines, const QString &marcador,
                                            const QStringList &valores);
[[nodiscard]] Status ReescribeSeccion(const QString &programFolder, const QString &marcador,
                                      const QStringList &valores);

// Replaces the filter section from the comma-separated text the user edited.
[[nodiscard]] QStringList reescribirFiltros(const QStringList &lines, const QString &texto);

// Reads Kaveli.cfg and writes it once with `cambio` applied, so that several changes land
// together or not at all; lines that come out unchanged write nothing.
[[nodiscard]] Status ReescribeConfiguracion(const QString &programFolder,
                                            const std::function<QStringList(const QStringList &)> &cambio);

// The filters up to the first empty one, joined by ",".
[[nodiscard]] QString TextoFiltros(const QStringList &filtros);

}  // namespace kv
