#include "core/settings/opciones.h"

#include "core/base/folders.h"
#include "core/settings/configuracion.h"

using namespace Qt::StringLiterals;

namespace kv {

QStringList listarIdiomas(const QString &programFolder)
{
    QStringList names;
    for (const FolderEntry &e : listFolder(programFolder, u"*.LNG"_s, ListKind::Files))
        names.append(e.name.toUpper());
    names.sort();
    return names;
}

GrabacionOpciones queGrabar(int editorInicial, int editor, const QString &idiomaInicial,
                            const QString &idioma)
{
    if (editor != editorInicial)
        return GrabacionOpciones::Editor;
    return idioma == idiomaInicial ? GrabacionOpciones::SinCambios : GrabacionOpciones::Idioma;
}

Status grabarOpciones(const QString &programFolder, GrabacionOpciones que, int editor, const QString &idioma)
{
    switch (que) {
    case GrabacionOpciones::SinCambios:
        break;
    case GrabacionOpciones::Editor:
        return ReescribeSeccion(programFolder, u"'E"_s, {u'-' + QString::number(editor)});
    case GrabacionOpciones::Idioma:
        return ReescribeSeccion(programFolder, u"'A"_s, {u'-' + idioma.toUpper()});
    }
    return Status::success();
}

QString filtrosNormalizados(const QString &texto)
{
    QStringList names;
    for (const QString &item : texto.split(u',')) {
        if (item.trimmed().isEmpty())
            break;
        names.append(item.trimmed().toUpper());
    }
    return names.join(u',');
}

Status grabarOpciones2(const QString &programFolder, const ValoresOpciones2 &inicial,
                       const ValoresOpciones2 &actual)
{
    return ReescribeConfiguracion(programFolder, [&](QStringList lines) {
        if (actual.recordar != inicial.recordar)
            lines = reescribirSeccion(lines, u"'S"_s, {actual.recordar ? u"-1"_s : u"-0"_s});
        if (actual.filtros != inicial.filtros)
            lines = reescribirFiltros(lines, filtrosNormalizados(actual.filtros));
        if (actual.finDOS != inicial.finDOS)
            lines = reescribirSeccion(lines, u"'M"_s, {u'-' + actual.finDOS});
        return lines;
    });
}

}  // namespace kv
