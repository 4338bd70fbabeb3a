#include "core/modulo.h"
#include "ui/portada/portada.h"
#include "ui/skin/skin.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    kv::cargarSkin();
    kv::Modulo modulo;
    modulo.carpetaPrograma = QCoreApplication::applicationDirPath();
    kv::Portada portada(modulo);
    if (!portada.arrancar())
        return 1;
    return app.exec();
}
