#include "ui/portada/herramientas.h"

#include "core/platform/desktop.h"
#include "core/platform/processes.h"
#include "ui/dialogs/caja.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace kv {

void abrirCarpeta(QWidget *parent, const TextosIdioma &textos, const QString &carpeta, const Espera &espera)
{
    if (!QFileInfo(carpeta).isDir()) {
        noArranca(textos, parent, {err::PathAccess, carpeta});
        return;
    }
    const Result<ProcessEnd> fin = EjecutaYEspera({u"xdg-open"_s, {carpeta}, {}}, espera);
    if (!fin.ok())
        noArranca(textos, parent, {fin.failure().number, u"xdg-open"_s});
    else if (fin.value().failed())
        noArranca(textos, parent,
                  {err::ProgramFailed, carpeta + u"\n\n"_s + lastLines(fin.value().errorTail)});
}

void abrirTerminal(QWidget *parent, const TextosIdioma &textos, const QString &carpeta)
{
    if (const Status abierto = openTerminal(carpeta); !abierto.ok())
        noArranca(textos, parent, abierto.failure());
}

}  // namespace kv
