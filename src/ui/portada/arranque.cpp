// Starting and ending the program.
#include "ui/portada/portada.h"

#include "core/catalogue/catalogo.h"
#include "core/modulo.h"
#include "core/roms/listaroms.h"
#include "core/settings/arranque.h"
#include "ui/dialogs/aumento.h"
#include "ui/dialogs/primerainstalacion.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

void mostrarError(const Failure &failure)
{
    QMessageBox box(QMessageBox::Critical, u"ERROR"_s, textoErrorArranque(failure), QMessageBox::Ok);
    box.exec();
}

}  // namespace

bool Portada::arrancar()
{
    const auto fallo = [](const Failure &failure) {
        mostrarError(failure);
        return false;
    };
    Modulo &m = modulo_;

    if (const Status s = comprobarArchivosRequeridos(m.carpetaPrograma); !s.ok())
        return fallo(s.failure());

    Result<Configuracion> configuracion = LeeConfiguracion(m.carpetaPrograma, [&] {
        PrimeraInstalacion chooser(m.carpetaPrograma);
        chooser.exec();
        return chooser.resultado();
    });
    if (!configuracion.ok())
        return fallo(configuracion.failure());
    m.configuracion = std::move(configuracion).value();

    if (const Status s = cargarIdioma(m.carpetaPrograma, m.configuracion.ArchivoIdioma, m.textos); !s.ok())
        return fallo(s.failure());
    Textos();

    TXT_Boton->setText(u"-----"_s);
    const Result<int> grabar = valorNumerico(m.configuracion.GrabarUltimo);
    if (!grabar.ok())
        return fallo(grabar.failure());
    if (grabar.value() == 0) {
        m.configuracion.UltimoSistema = u"0"_s;
        m.configuracion.UltimoEmulador = QString::number(kSinEmuladorSeleccionado);
    }
    for (const QString *posicion : {&m.configuracion.UltimoSistema, &m.configuracion.UltimoEmulador}) {
        if (const Result<int> n = valorNumerico(*posicion); !n.ok())
            return fallo(n.failure());
    }

    for (QWidget *w :
         std::initializer_list<QWidget *>{BotonARR, BotonABJ, FlechaE2, Edit2, BlocDeNotas2, Editor})
        w->hide();
    mostrarNegro();
    m.PrimeraSeleccion = 1;

    TXT_Info->hide();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    QCoreApplication::processEvents();
    TXT_Info->show();

    Llena_Combos();
    Llena_Lista();
    LLena_INFO();

    if (Combo2->currentIndex() >= 0) {
        m.PosRutaRom = 1;
        m.UltimasRutasRom[1] = m.catalogo.ROM[sistemaSeleccionado()][emuladorSeleccionado()].toUpper();
    } else {
        m.PosRutaRom = 0;
    }

    const QString tipoEditor = m.configuracion.TipoEditor.trimmed();
    if (tipoEditor == u"1") {
        QPalette palette = Editor->palette();
        palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
        palette.setColor(QPalette::Text, Qt::black);
        Editor->setPalette(palette);
    }

    m.FactorZoom = 2;
    m.ModoBaseDatos = 0;
    m.SaliendoDeBaseDatos = 0;
    m.ForzarLista = 0;
    m.SoloTablas = 0;
    m.SoloTablasBase = 0;

    if (Lista1->count() == 0) {
        TXT_Info->setText(m.textos[Texto::TXT_NingunaROM]);
        TXT_InfoRoms->setText(kInfoRomsVacio);
    }
    Lista1->setFocus();
    return true;
}

void Portada::Textos()
{
    const TextosIdioma &t = modulo_.textos;
    TXT_Describir->setText(t[Texto::TXT_Describir]);
    TXT_Borrar->setText(t[Texto::TXT_Borrar]);
    TXT_VerAyuda->setText(t[Texto::TXT_VerAyuda]);
    TXT_VerConfig->setText(t[Texto::TXT_VerConfig]);
    TXT_Configurar->setText(t[Texto::TXT_Configurar]);
    TXT_Opciones->setText(t[Texto::TXT_Opciones]);
    TXT_Utilidades->setText(t[Texto::TXT_Utilidades]);
    TXT_Ayuda->setText(t[Texto::TXT_Ayuda]);
    TXT_AcercaDe->setText(t[Texto::TXT_AcercaDe]);
    Menu_Describir->setText(t[Texto::Menu_Describir]);
    Menu_Borrar->setText(t[Texto::Menu_Borrar]);
    Menu_Parametros->setText(t[Texto::Menu_Parametros]);
}

void Portada::mostrarNegro()
{
    Graf_Imagen->setPixmap(aumento->negro());
    aumento->Imagen->setPixmap(aumento->negro());
}

void Portada::GrabaUltimaSeleccion()
{
    const Result<int> grabar = valorNumerico(modulo_.configuracion.GrabarUltimo);
    if (!grabar.ok() || grabar.value() != 0) {
        const PosicionesSeleccion p =
            posicionesSeleccion(modulo_.catalogo, Combo1->currentText(), Combo2->currentText());
        // A failed write leaves the old settings file as it was; the program ends all the same.
        (void)ReescribeSeccion(modulo_.carpetaPrograma, u"'U"_s,
                               {u'-' + QString::number(p.sistema), u'-' + QString::number(p.emulador)});
    }
    saliendo_ = true;
    close();
    QApplication::quit();
}

}  // namespace kv
