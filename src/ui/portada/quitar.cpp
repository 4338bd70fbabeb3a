// The "-" buttons: removing the selected system or emulator from the user's catalogue, and the
// question every removal asks first.
#include "ui/portada/portada.h"

#include "core/base/textfile.h"
#include "core/catalogue/quitar.h"
#include "core/modulo.h"
#include "core/roms/listaroms.h"
#include "ui/dialogs/caja.h"
#include "ui/skin/skin.h"

namespace kv {

namespace {

QString rutaCatalogo(const Modulo &m)
{
    return m.carpetaPrograma + kSep + kArchivoCatalogo;
}

}  // namespace

bool Portada::confirmar(Texto titulo, Texto texto, const QString &nombre)
{
    Modulo &m = modulo_;
    Caja caja(m, this);
    caja.setWindowTitle(m.textos[titulo]);
    caja.disponer(Caja::Disposicion::Pregunta, m.textos[texto] + nombre + u'?', m.textos[Texto::TXT_Aceptar],
                  m.textos[Texto::TXT_Volver]);
    caja.exec();
    return m.Cancelado == 0;
}

void Portada::quitarSistema()
{
    Modulo &m = modulo_;
    const int s = sistemaSeleccionado();
    if (s < 0)
        TXT_InfoRoms->setText(kInfoRomsVacio);
    const QString nombre = Combo1->currentText();
    if (s < 0 || !confirmar(Texto::Msg_BorrarSis0, Texto::Msg_BorrarSis1, nombre)) {
        Combo1->setFocus();
        return;
    }
    // Computed from the tables as they are before the reload.
    const PosicionesSeleccion posiciones = posicionesSinSistema(m.catalogo, s);
    if (const Status hecho = QuitaSistema(m.carpetaPrograma, nombre); !hecho.ok()) {
        informar(tituloPrograma(), QString::number(hecho.failure().number), rutaCatalogo(m));
        Combo1->setFocus();
        return;
    }
    fijarPosiciones(m.configuracion, posiciones);
    Llena_Combos();
    // Clearing the list also forgets the removed emulator's folder, so that the one chosen
    // next lists its games even when it shares that folder.
    mostrarSinEmulador();
    if (Combo1->currentIndex() < 0)
        TXT_InfoRoms->setText(kInfoRomsVacio);
    else if (Combo2->count() == 1)
        Combo2->setCurrentIndex(0);
    Combo1->setFocus();
}

void Portada::quitarEmulador()
{
    Modulo &m = modulo_;
    const int s = sistemaSeleccionado();
    const QString nombre = Combo2->currentText();
    if (emuladorSeleccionado() < 0 || !confirmar(Texto::Msg_BorrarEmu0, Texto::Msg_BorrarEmu1, nombre)) {
        Combo2->setFocus();
        return;
    }
    const PosicionesSeleccion posiciones = posicionesSinEmulador(m.catalogo, s);
    if (const Status hecho = QuitaEmulador(m.carpetaPrograma, Combo1->currentText(), nombre); !hecho.ok()) {
        informar(tituloPrograma(), QString::number(hecho.failure().number), rutaCatalogo(m));
        Combo2->setFocus();
        return;
    }
    fijarPosiciones(m.configuracion, posiciones);
    Llena_Combos();
    // The removed emulator's games must not stay listed; the one left lists its own even when
    // it shares the removed one's folder.
    mostrarSinEmulador();
    if (Combo2->currentIndex() < 0)
        TXT_InfoRoms->setText(kInfoRomsVacio);
    else
        clicEmulador();
    Combo2->setFocus();
}

}  // namespace kv
