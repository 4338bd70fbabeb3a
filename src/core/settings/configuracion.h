#pragma once

#include "core/base/failure.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv {

// The emulator position that selects no emulator.
inline constexpr int kSinEmuladorSeleccionado = 696969;

// The settings of Kaveli.cfg, each held once and in its type. Start-up reads them
// (LeeConfiguracion) and checks them (comprobarConfiguracion); the options windows, the
// removals, the database mode and the exit change them here, and what a save writes is made
// from these values (grabarSecciones), so that what the file says and what the program does
// never disagree. Numbers are compared by value: "1.0" is 1, "0.4" is not 0.
struct Configuracion {
    static constexpr int kMaxFiltros = 150;

    // Positions in the sorted drop-downs that the next full fill selects (see posicionValida);
    // kSinEmuladorSeleccionado selects no emulator.
    double UltimoSistema = 0;
    double UltimoEmulador = kSinEmuladorSeleccionado;
    // Any number but 0 saves the selection at exit; 1 and 0 are the advanced options' answers.
    double GrabarUltimo = 1;
    // 0 and 1 choose the viewer's colours and the options' entry; another number, or a text
    // that is none, chooses neither.
    std::optional<double> TipoEditor;
    QString MensajeFinDOS;
    QString ArchivoIdioma;
    // Entries 1, 2, 3 ... of the folder filters, stored from index 0, as read at start-up.
    QStringList FiltrosDirectorios;
    // The filters joined by ",", as the advanced options show and save them.
    QString TextoFiltros;
};

// What the reading pass takes from the file before start-up's check: the settings, and the
// numbers the program cannot do without, each a number or the failure of a text that is none.
struct LecturaConfiguracion {
    Configuracion configuracion;  // GrabarUltimo and the positions are the check's to set
    Result<double> GrabarUltimo;
    Result<double> UltimoSistema;
    Result<double> UltimoEmulador;
};

// Start-up's check, once it knows that the catalogue the drop-downs fill from holds `sistemas`
// systems (0 when it cannot be read). GrabarUltimo must be a number; with it 0 the positions
// are not read: the first system and no emulator. A position that is no number fails where the
// first fill uses it: the system's when there is a system, the emulator's when the system's
// names one. One that fill does not use becomes the first system or no emulator, so that no
// later fill meets it.
[[nodiscard]] Result<Configuracion> comprobarConfiguracion(const LecturaConfiguracion &lectura, int sistemas);

// The number a numeric setting holds, blanks around it allowed; a text that is no number
// (an empty one included) fails with err::TypeMismatch, one beyond a whole number's range
// with err::Overflow.
[[nodiscard]] Result<double> valorNumerico(const QString &valor);

// The place a position names among `cuantos` entries, or -1 when it names none (a fraction,
// a negative number, a place past the end).
[[nodiscard]] int posicionValida(double posicion, int cuantos);

inline const QString kArchivoConfiguracion = QStringLiteral("Kaveli.cfg");

// The reading pass over the lines of a settings file, without the first-run check: the value
// lines by position.
[[nodiscard]] LecturaConfiguracion leerValores(const QStringList &lines);

// True when some comma-separated field of the lines is exactly "VACIO". Empty text (nothing
// to read at all) fails with err::InputPastEnd.
[[nodiscard]] Result<bool> esPrimeraEjecucion(const QStringList &lines);

// Reads Kaveli.cfg from the program folder. When the file still holds the first-run marker,
// `primeraInstalacion` runs (it shows the language chooser, which writes the file) and the
// reading goes on with what the file holds then; a chooser that could not write the file
// gives its failure.
[[nodiscard]] Result<LecturaConfiguracion>
LeeConfiguracion(const QString &carpetaPrograma, const std::function<Status()> &primeraInstalacion);

// The 37-line settings file of a first run, for the language line "-KV-ESP.LNG", ...
[[nodiscard]] QStringList lineasConfiguracionInicial(const QString &lineaIdioma);
[[nodiscard]] Status EscribeConfiguracionInicial(const QString &carpetaPrograma, const QString &lineaIdioma);

// Replaces the value lines of the section whose heading begins with `marcador` ("'U", "'S",
// "'E", "'M" or "'A"); each value line already begins with "-".
[[nodiscard]] QStringList reescribirSeccion(const QStringList &lines, const QString &marcador,
                                            const QStringList &valores);

// Replaces the filter section from the comma-separated text the user edited.
[[nodiscard]] QStringList reescribirFiltros(const QStringList &lines, const QString &texto);

// The sections of Kaveli.cfg that a save rewrites: the last selection, whether to save it, the
// editor, the end-of-session word, the language file and the filters.
enum class Seccion { Ultimo, Grabar, Editor, Mensaje, Idioma, Filtros };

// Rewrites `secciones` of Kaveli.cfg from the values of `configuracion`, in one rewrite, so that
// several changes land together or not at all; a save that changes no line writes nothing.
// Numbers are written as numbers, the end-of-session word as typed, the language file in
// capitals, the filters from TextoFiltros.
[[nodiscard]] Status grabarSecciones(const QString &carpetaPrograma, const Configuracion &configuracion,
                                     const QList<Seccion> &secciones);

// The filters up to the first empty one, joined by ",".
[[nodiscard]] QString TextoFiltros(const QStringList &filtros);

}  // namespace kv
