#pragma once

#include "core/base/failure.h"

#include <QString>
#include <QStringList>

namespace kv {

// The language files of the program folder as the options list them: every ordinary file (or
// link to one) whose name ends in ".LNG" in any case, in capitals, in name order (a listing
// has no order of its own). A folder or a pipe of such a name is no language to choose.
[[nodiscard]] QStringList listarIdiomas(const QString &programFolder);

// What one press of the options' save button writes: nothing changed, the editor kind, or
// (only when the editor kind is as it was) the language file.
enum class GrabacionOpciones { SinCambios, Editor, Idioma };

// The editor kinds are 0 (DOS), 1 (Windows) or -1 (none chosen); the language file is the
// listed name, empty when none is chosen.
[[nodiscard]] GrabacionOpciones queGrabar(int editorInicial, int editor, const QString &idiomaInicial,
                                          const QString &idioma);

// Rewrites the one section `que` names in Kaveli.cfg ("'E" with "-" and the kind, or "'A"
// with "-" and the language file in capitals); SinCambios writes nothing.
[[nodiscard]] Status grabarOpciones(const QString &programFolder, GrabacionOpciones que, int editor,
                                    const QString &idioma);

// The advanced options as the window shows them: whether "SI" is chosen, the filter box and
// the end-of-session word.
struct ValoresOpciones2 {
    bool recordar = false;
    QString filtros;
    QString finDOS;
    bool operator==(const ValoresOpciones2 &) const = default;
};

// The filter text as it is saved and shown again afterwards: the names up to the first empty
// one, blanks around each trimmed, in capitals, joined by ",".
[[nodiscard]] QString filtrosNormalizados(const QString &texto);

// Rewrites the sections whose value changed from `inicial` ("'S", the filters, "'M") in one
// rewrite of Kaveli.cfg: all of them, or on a failure none.
[[nodiscard]] Status grabarOpciones2(const QString &programFolder, const ValoresOpciones2 &inicial,
                                     const ValoresOpciones2 &actual);

}  // namespace kv
