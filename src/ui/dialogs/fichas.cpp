/*
 * Saves the records file, reporting a failed write with its number and path, and drops a removed
 * system's records only when the user's answer allows it.
 */
#include "ui/dialogs/fichas.h"

#include "core/base/textfile.h"
#include "core/modulo.h"
#include "ui/dialogs/caja.h"
#include "ui/skin/skin.h"

namespace kv {

bool grabarFichas(QWidget *parent, Modulo &m)
{
    // A file unreadable at the start is never overwritten, and no message is shown here.
    if (!m.fichas.legible())
        return false;
    const Status hecho = m.fichas.grabar();
    if (!hecho.ok())
        mostrarMensaje(m.textos, parent, tituloPrograma(), QString::number(hecho.failure().number),
                       m.carpetaPrograma + kSep + Fichas::kArchivo);
    return hecho.ok();
}

void quitarFichasSistema(QWidget *parent, Modulo &m, const QString &sistema)
{
    // Returns early when the system has no records or when preguntar answers true, so the records
    // are dropped only on a false answer.
    if (!m.fichas.tieneSistema(sistema) ||
        preguntar(parent, m.textos, Caja::Disposicion::Pregunta, Texto::Msg_BorrarSis0,
                  m.textos[Texto::Msg_QuitarFichas]))
        return;
    m.fichas.quitarSistema(sistema);
    (void)grabarFichas(parent, m);
}

}  // namespace kv
