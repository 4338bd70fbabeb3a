// Starting and ending the program.
#include "ui/portada/portada.h"

#include "core/catalogue/catalogo.h"
#include "core/modulo.h"
#include "core/roms/listaroms.h"
#include "core/settings/arranque.h"
#include "core/settings/idiomalocal.h"
#include "ui/dialogs/aumento.h"
#include "ui/dialogs/primerainstalacion.h"
#include "ui/portada/visor.h"
#include "ui/skin/ventana.h"

#include <QApplication>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace kv {

bool Portada::arrancar()
{
    if (const Status leidos = leerArchivos(); !leidos.ok()) {
        QMessageBox box(QMessageBox::Critical, u"ERROR"_s, textoErrorArranque(leidos.failure()),
                        QMessageBox::Ok);
        box.exec();
        return false;
    }
    mostrarAlArrancar();
    Llena_Combos();
    Llena_Lista();
    LLena_INFO();

    Modulo &m = modulo_;
    const std::optional<Emulador> emulador = emuladorMostrado();
    m.seleccion.iniciar(emulador ? std::optional(emulador->lineaROM()) : std::nullopt);
    if (m.configuracion.TipoEditor == 1)
        colorearVisor(Editor, true);
    m.FactorZoom = 2;
    if (Lista1->count() == 0) {
        TXT_Info->setText(m.textos[Texto::TXT_NingunaROM]);
        TXT_InfoRoms->setText(kInfoRomsVacio);
    }
    Lista1->setFocus();
    return true;
}

Status Portada::leerArchivos()
{
    Modulo &m = modulo_;
    if (const Status s = comprobarArchivosRequeridos(m.carpetaPrograma); !s.ok())
        return s;
    const Result<LecturaConfiguracion> lectura = LeeConfiguracion(m.carpetaPrograma, [&] {
        PrimeraInstalacion chooser(m.carpetaPrograma, idiomaDelEntorno());
        chooser.exec();
        return chooser.resultado();
    });
    if (!lectura.ok())
        return lectura.failure();
    const QString &idioma = lectura.value().configuracion.ArchivoIdioma;
    if (const Status s = cargarIdioma(m.carpetaPrograma, idioma, m.textos); !s.ok())
        return s;
    Textos();
    TXT_Boton->setText(u"-----"_s);
    // The saved positions are checked once, against the catalogue the drop-downs fill from.
    const bool cargado = m.catalogo.cargarArchivo(m.carpetaPrograma, false).ok();
    Result<Configuracion> configuracion =
        comprobarConfiguracion(lectura.value(), cargado ? m.catalogo.NumSistemas() : 0);
    if (!configuracion.ok())
        return configuracion.failure();
    m.configuracion = std::move(configuracion).value();
    return Status::success();
}

void Portada::mostrarAlArrancar()
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{BotonARR, BotonABJ, FlechaE2, Edit2, BlocDeNotas2, Editor})
        w->hide();
    mostrarNegro();
    modulo_.PrimeraSeleccion = 1;
    TXT_Info->hide();
    centrarEnPantalla(this);
    show();
    QCoreApplication::processEvents();
    TXT_Info->show();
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
    TXT_SinEmuladores->setText(t[Texto::TXT_SinEmuladores]);
}

void Portada::mostrarNegro()
{
    Graf_Imagen->setPixmap(aumento->negro());
    aumento->Imagen->setPixmap(aumento->negro());
    if (!BotonABJ->isHidden())
        BotonARR->show();
}

void Portada::GrabaUltimaSeleccion()
{
    // The selection saved is the catalogue's, never the master database's.
    if (modulo_.seleccion.modoBaseDatos()) {
        const Seleccion::Guardada guardada = volverAlCatalogo();
        TXT_InfoRoms->setText(kInfoRomsVacio);
        seleccionarEntrada(guardada.archivo);
    }
    if (modulo_.configuracion.GrabarUltimo != 0) {
        fijarPosiciones(modulo_.configuracion,
                        posicionesSeleccion(modulo_.catalogo, Combo1->currentText(), Combo2->currentText()));
        // A failed write leaves the old settings file as it was; the program ends all the same.
        (void)grabarSecciones(modulo_.carpetaPrograma, modulo_.configuracion, {Seccion::Ultimo});
    }
    saliendo_ = true;
    close();
    QApplication::quit();
}

}  // namespace kv
