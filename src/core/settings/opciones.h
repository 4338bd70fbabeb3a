#pragma once

#include "core/base/failure.h"
#include "core/settings/configuracion.h"

#include <QString>
#include <QStringList>

namespace kv {

// The language files of the program folder as the options list them: every ordinary file (or
// link to one) whose name ends in ".LNG" in any case, in capitals, in name order (a listing
// has no order of its own). A folder or a pipe of such a name is no language to choose.
[[nodiscard]] QStringList listarIdiomas(const QString &carpetaPrograma);

// What one press of the options' save button writes: nothing changed, the editor kind, or
// (only when the editor kind is as it was) the language file.
enum class GrabacionOpciones { SinCambios, Editor, Idioma };

// The editor kinds are 0 (DOS), 1 (Windows) or -1 (none chosen); the language file is the
// listed name, empty when none is chosen.
[[nodiscard]] GrabacionOpciones queGrabar(int editorInicial, int editor, const QString &idiomaInicial,
                                          const QString &idioma);

// Rewrites the one section `que` names in Kaveli.cfg from the settings in use (the editor kind,
// or the language file); SinCambios writes nothing.
[[nodiscard]] Status grabarOpciones(const QString &carpetaPrograma, GrabacionOpciones que,
                                    const Configuracion &configuracion);

// The advanced options as the window shows them: whether "SI" is chosen, the filter box, the
// end-of-session word, and whether hidden games are shown (kept in Kaveli.jug, by the caller).
struct ValoresOpciones2 {
    bool recordar = false;
    QString filtros;
    QString finDOS;
    bool verOcultos = false;
    bool operator==(const ValoresOpciones2 &) const = default;
};

// The filter text as it is saved and shown again afterwards: the names up to the first empty
// one, blanks around each trimmed, in capitals, joined by ",".
[[nodiscard]] QString filtrosNormalizados(const QString &texto);

// Saves the advanced options: the end-of-session word is in use at once, saved or not;
// GrabarUltimo already is, from the choice. The sections whose value changed from `inicial`
// ("'S", the filters, "'M") are rewritten in one rewrite of Kaveli.cfg: all of them, or on a
// failure none, and TextoFiltros then holds the filters as saved.
[[nodiscard]] Status grabarOpciones2(const QString &carpetaPrograma, const ValoresOpciones2 &inicial,
                                     const ValoresOpciones2 &actual, Configuracion &configuracion);

}  // namespace kv
