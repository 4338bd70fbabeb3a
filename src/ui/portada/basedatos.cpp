// The database mode: both drop-downs browse the master database while everything that acts
// on games or on the catalogue rests.
#include "ui/portada/portada.h"

#include "core/modulo.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The dark blue of the information line in the database mode (colour value &H800000).
constexpr QRgb kAzulOscuro = qRgb(0, 0, 128);

}  // namespace

QList<QWidget *> Portada::controlesSinBaseDatos() const
{
    return {Boton1b, Boton2b, Boton3b, Boton4b, Boton5b, Boton6b, BotonC2, BotonD2,
            Menos2a, Menos2b, E1,      D1,      BotonA2, BotonB2, JugarB1, Lista1};
}

void Portada::clicBaseDatos()
{
    if (Check1->isChecked())
        entrarBaseDatos();
    else
        dejarBaseDatos();
}

void Portada::entrarBaseDatos()
{
    Modulo &m = modulo_;
    const std::optional<EntradaJuego> juego = juegoSeleccionado();
    m.seleccion.entrarBaseDatos(
        {Combo1->currentText(), Combo2->currentText(), juego ? juego->archivo : QString()});
    Lista1->clear();
    mostrarNegro();
    for (QWidget *w : controlesSinBaseDatos())
        w->setEnabled(false);
    TXT_Boton->setText(u"-----"_s);
    fijarPosiciones(m.configuracion, {0, kSinEmuladorSeleccionado});
    Llena_Combos();
    TXT_InfoRoms->setText(Combo2->currentIndex() >= 0 ? u"..."_s : m.textos[Texto::TXT_EmuNoSelec]);
    TXT_Info->setText(m.textos[Texto::TXT_BaseDeDatos]);
    colorearTexto(TXT_Info, QColor(kAzulOscuro));
}

void Portada::dejarBaseDatos()
{
    Modulo &m = modulo_;
    TXT_InfoRoms->clear();
    const Seleccion::Guardada guardada = volverAlCatalogo();
    if (!Lista1->currentItem() && Combo2->currentIndex() >= 0)
        Llena_Lista();
    seleccionarEntrada(guardada.archivo);
    if (const std::optional<Emulador> emulador = emuladorMostrado()) {
        ponerRotuloBoton(emulador->tipo);
        if (emulador->tipo.carpeta())
            TXT_InfoRoms->setText(QString::number(m.NumeroDirectorios) + u' ' +
                                  m.textos[Texto::TXT_Directorios]);
    } else {
        TXT_InfoRoms->setText(m.textos[Texto::TXT_EmuNoSelec]);
    }
    if (Combo1->currentIndex() < 0 && Combo2->currentIndex() < 0)
        TXT_InfoRoms->setText(kInfoRomsVacio);
    if (!Lista1->currentItem())
        TXT_Info->setText(m.textos[Texto::TXT_NingunaROM]);
    Lista1->setFocus();
    m.seleccion.terminarSalida();
}

Seleccion::Guardada Portada::volverAlCatalogo()
{
    Modulo &m = modulo_;
    for (QWidget *w : controlesSinBaseDatos())
        w->setEnabled(true);
    const Seleccion::Guardada guardada = m.seleccion.salirBaseDatos();
    colorearTexto(TXT_Info, Qt::black);
    Llena_Combos();
    if (!guardada.sistema.isEmpty())
        Combo1->setCurrentIndex(Combo1->findText(guardada.sistema, Qt::MatchExactly));
    m.seleccion.reponerEmulador();
    if (!guardada.emulador.isEmpty())
        Combo2->setCurrentIndex(Combo2->findText(guardada.emulador, Qt::MatchExactly));
    return guardada;
}

}  // namespace kv
