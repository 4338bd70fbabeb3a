#include "core/modulo.h"
#include "core/platform/folderlock.h"
#include "core/platform/programs.h"
#include "core/settings/arranque.h"
#include "ui/portada/portada.h"
#include "ui/skin/skin.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Two copies on one program folder would rewrite each other's files.
void avisarOtraCopia(const QString &carpetaPrograma)
{
    const kv::TextosIdioma t = kv::textosSinEscribir(carpetaPrograma);
    QMessageBox box(QMessageBox::Information, t[kv::Texto::Msg_OtraCopia0], t[kv::Texto::Msg_OtraCopia1],
                    QMessageBox::Ok);
    if (!t[kv::Texto::TXT_Aceptar].isEmpty())
        box.button(QMessageBox::Ok)->setText(t[kv::Texto::TXT_Aceptar]);
    box.exec();
}

}  // namespace

int main(int argc, char *argv[])
{
    kv::cargarSkin();
    kv::Modulo modulo;
    modulo.carpetaPrograma = kv::ownFolder();
    modulo.tamanoVentana = kv::leerTamanoVentana(modulo.carpetaPrograma);
    const bool escalado = kv::fijarEscala(modulo.tamanoVentana);
    QApplication app(argc, argv);
    // The emulators started from here are drawn at their own scale.
    if (escalado)
        qunsetenv("QT_SCALE_FACTOR");
    QApplication::setWindowIcon(kv::iconoPrograma());
    // Wayland compositors and task bars find the entry scripts/install-desktop writes by this name.
    QGuiApplication::setDesktopFileName(u"kavelinto"_s);
    const kv::FolderLock lock(modulo.carpetaPrograma);
    if (!lock.held()) {
        avisarOtraCopia(modulo.carpetaPrograma);
        return 1;
    }
    kv::Portada portada(modulo);
    if (!portada.arrancar())
        return 1;
    return app.exec();
}
