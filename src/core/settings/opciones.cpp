#include "core/settings/opciones.h"

#include "core/base/folders.h"

using namespace Qt::StringLiterals;

namespace kv {

QStringList listarIdiomas(const QString &carpetaPrograma)
{
    QStringList names;
    for (const FolderEntry &e : listFolder(carpetaPrograma, u"*.LNG"_s, ListKind::Files))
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

Status grabarOpciones(const QString &carpetaPrograma, GrabacionOpciones que,
                      const Configuracion &configuracion)
{
    switch (que) {
    case GrabacionOpciones::SinCambios:
        break;
    case GrabacionOpciones::Editor:
        return grabarSecciones(carpetaPrograma, configuracion, {Seccion::Editor});
    case GrabacionOpciones::Idioma:
        return grabarSecciones(carpetaPrograma, configuracion, {Seccion::Idioma});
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

Status grabarOpciones2(const QString &carpetaPrograma, const ValoresOpciones2 &inicial,
                       const ValoresOpciones2 &actual, Configuracion &configuracion)
{
    configuracion.MensajeFinDOS = actual.finDOS;
    Configuracion guardada = configuracion;
    guardada.TextoFiltros = filtrosNormalizados(actual.filtros);
    QList<Seccion> secciones;
    if (actual.recordar != inicial.recordar)
        secciones.append(Seccion::Grabar);
    if (actual.filtros != inicial.filtros)
        secciones.append(Seccion::Filtros);
    if (actual.finDOS != inicial.finDOS)
        secciones.append(Seccion::Mensaje);
    const Status grabado = grabarSecciones(carpetaPrograma, guardada, secciones);
    if (grabado.ok())
        configuracion.TextoFiltros = guardada.TextoFiltros;
    return grabado;
}

}  // namespace kv
