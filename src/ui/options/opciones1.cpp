/*
 * Runs the first options window: editor kind, language file, a way into the advanced options, and
 * window size. The constructor builds the controls, loads the current values as the baseline, and
 * only then connects the signals, so that filling the boxes is never taken as a choice. Picking an
 * editor or a language changes modulo_.configuracion at once and emits a signal. grabar writes
 * only what differs from the baseline and, after a successful save, moves that baseline forward.
 */
#include "ui/options/opciones1.h"

#include "core/base/folders.h"
#include "core/modulo.h"
#include "core/platform/desktop.h"
#include "core/settings/opciones.h"
#include "core/settings/tamanoventana.h"
#include "ui/dialogs/caja.h"
#include "ui/options/opciones2.h"
#include "ui/skin/controles.h"

#include <QScreen>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace kv {

// cargar precedes conectar so that the boxes' first fills reach no slot; Textos comes last to
// label everything in the current language.
Opciones1::Opciones1(Modulo &modulo, QWidget *parent) : DialogoMosaico(parent), modulo_(modulo)
{
    setFixedSize(twips(2655), twips(5400));
    crearControles();
    crearBotones();
    cargar();
    conectar();
    Textos();
}

void Opciones1::crearControles()
{
    TXT_Editor = rotulo(this, u"TXT_Editor"_s, twips(120, 120, 2415, 240));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->setGeometry(twips(120, 390, 2415, 315));
    separador(this, twips(810));
    TXT_Idioma = rotulo(this, u"TXT_Idioma"_s, twips(120, 900, 2415, 240));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(u"Combo2"_s);
    Combo2->setGeometry(twips(120, 1170, 2415, 315));
    TXT_InfoLNG = rotulo(this, u"TXT_InfoLNG"_s, twips(120, 1530, 2415, 480), Qt::AlignHCenter);
    separador(this, twips(2085));
    TXT_EditarLNG = rotulo(this, u"TXT_EditarLNG"_s, twips(120, 2115, 1860, 600));
    Boton2 = botonOK(this, u"Boton2"_s, twips(2040, 2265, 495, 285));
}

void Opciones1::crearBotones()
{
    separador(this, twips(2745));
    Boton_CFGAv = new QPushButton(this);
    Boton_CFGAv->setObjectName(u"Boton_CFGAv"_s);
    Boton_CFGAv->setGeometry(twips(120, 2835, 2415, 375));
    separador(this, twips(3300));
    TXT_TamanoVentana = rotulo(this, u"TXT_TamanoVentana"_s, twips(120, 3390, 2415, 480));
    Combo3 = new QComboBox(this);
    Combo3->setObjectName(u"Combo3"_s);
    Combo3->setGeometry(twips(120, 3900, 2415, 315));
    Disco1 = botonImagen(this, u"Disco1"_s, u"disco"_s, twips(480), twips(4305));
    TXT_Grabar = etiquetaBoton(this, u"TXT_Grabar"_s, twips(240, 4815, 960, 210), QString());
    Flecha2 = botonImagen(this, u"Flecha2"_s, u"flecha"_s, twips(1680), twips(4305));
    TXT_Volver = etiquetaBoton(this, u"TXT_Volver"_s, twips(1440, 4815, 960, 210), QString());
}

void Opciones1::cargar()
{
    llenarEditores();
    // editorInicial_, idiomaInicial_ and tamanoInicial_ are what grabar compares against.
    editorInicial_ = editorElegido();
    Combo2->addItems(listarIdiomas(modulo_.carpetaPrograma));
    // A language file that is not in the list leaves no row selected and idiomaInicial_ empty.
    Combo2->setCurrentIndex(Combo2->findText(modulo_.configuracion.ArchivoIdioma, Qt::MatchExactly));
    idiomaInicial_ = Combo2->currentText();
    tamanoInicial_ = leerTamanoVentana(modulo_.carpetaPrograma);
    // Called while Combo3 is still empty, so it selects the saved size.
    llenarTamanos();
}

void Opciones1::conectar()
{
    connect(Combo1, &QComboBox::currentIndexChanged, this, &Opciones1::elegirEditor);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &Opciones1::elegirIdioma);
    connect(Boton2, &QPushButton::clicked, this, &Opciones1::editarIdioma);
    connect(Boton_CFGAv, &QPushButton::clicked, this, &Opciones1::opcionesAvanzadas);
    connect(Disco1, &BotonImagen::soltado, this, &Opciones1::grabar);
    connect(Flecha2, &BotonImagen::soltado, this, &Opciones1::accept);
}

void Opciones1::Textos()
{
    const TextosIdioma &t = modulo_.textos;
    setWindowTitle(t[Texto::TXT_TituloOp1]);
    TXT_Volver->setText(t[Texto::TXT_Volver]);
    TXT_Grabar->setText(t[Texto::TXT_Grabar]);
    TXT_Editor->setText(t[Texto::TXT_Editor]);
    TXT_Idioma->setText(t[Texto::TXT_Idioma]);
    TXT_InfoLNG->setText(t[Texto::TXT_InfoLNG]);
    TXT_EditarLNG->setText(t[Texto::TXT_EditarLNG]);
    Boton_CFGAv->setText(t[Texto::Boton_CFGAv]);
    TXT_TamanoVentana->setText(t[Texto::TXT_TamanoVentana]);
}

// Fills the editor list in the current language, the current kind selected, without it
// counting as a choice.
void Opciones1::llenarEditores()
{
    const QSignalBlocker blocker(Combo1);
    Combo1->clear();
    Combo1->addItem(modulo_.textos[Texto::TXT_EditorDOS], 0);
    Combo1->addItem(modulo_.textos[Texto::TXT_EditorWIN], 1);
    const std::optional<double> tipo = modulo_.configuracion.TipoEditor;
    // Only 0 or 1 select a row; any other value, or none, leaves the box with no selection, which
    // editorElegido reports as -1.
    Combo1->setCurrentIndex(tipo == 0.0 ? 0 : tipo == 1.0 ? 1 : -1);
}

// Fills the window sizes at which every window fits the screen, in the current language, the
// chosen one selected (the largest that fits, for one chosen on a taller screen).
void Opciones1::llenarTamanos()
{
    // Height in device pixels: 1080 at a ratio of 1.25 gives 1350.
    const int altoPantalla = qRound(screen()->geometry().height() * screen()->devicePixelRatio());
    // On a refill after a language change the current pick is kept; on the first fill the saved
    // size is used. Either way tamanoQueCabe brings it down to one that fits.
    const TamanoVentana elegido = tamanoQueCabe(Combo3->count() > 0 ? tamanoElegido() : tamanoInicial_,
                                                altoPantalla, altoMayorVentana());
    Combo3->clear();
    for (const int porcentaje : porcentajesQueCaben(altoPantalla, altoMayorVentana()))
        Combo3->addItem(QString::number(porcentaje) + u" %"_s, porcentaje);
    // Data 0 marks filling the screen, since no real percentage is 0.
    Combo3->addItem(modulo_.textos[Texto::TXT_LlenarPantalla], 0);
    Combo3->setCurrentIndex(Combo3->findData(elegido.llenarPantalla ? 0 : elegido.porcentaje));
}

TamanoVentana Opciones1::tamanoElegido() const
{
    const int porcentaje = Combo3->currentData().toInt();
    // Filling the screen carries a percentage of 100 along with its flag.
    return porcentaje == 0 ? TamanoVentana{.porcentaje = 100, .llenarPantalla = true}
                           : TamanoVentana{.porcentaje = porcentaje, .llenarPantalla = false};
}

int Opciones1::editorElegido() const
{
    // -1 when nothing is selected, matching an unset or unknown kind.
    return Combo1->currentIndex() < 0 ? -1 : Combo1->currentData().toInt();
}

void Opciones1::elegirEditor()
{
    const int tipo = editorElegido();
    // Applied before any save so that the editorCambiado listeners read the new kind.
    modulo_.configuracion.TipoEditor = tipo;
    Q_EMIT editorCambiado();
}

void Opciones1::elegirIdioma()
{
    const QString archivo = Combo2->currentText();
    // On refusal the configuration keeps its old file and nothing is relabelled.
    if (const std::optional<IdiomaRechazado> rechazo =
            cambiarIdioma(modulo_.carpetaPrograma, archivo, modulo_.textos)) {
        // The list goes back to the language in use, so that a save never writes the refused one.
        {
            const QSignalBlocker blocker(Combo2);
            Combo2->setCurrentIndex(Combo2->findText(modulo_.configuracion.ArchivoIdioma, Qt::MatchExactly));
        }
        const TextosIdioma &t = modulo_.textos;
        const QString donde = rechazo->linea > 0
                                  ? archivo + u", "_s + t[Texto::TXT_Linea] + u' ' +
                                        QString::number(rechazo->linea) + u":\n"_s + rechazo->texto
                                  : archivo;
        mostrarMensaje(t, this, t[Texto::Msg_IdiomaMalo0], t[Texto::Msg_IdiomaMalo1], donde);
        return;
    }
    modulo_.configuracion.ArchivoIdioma = archivo;
    Textos();
    Q_EMIT idiomaCambiado();
    // Both boxes are refilled because their entries carry language texts; llenarEditores blocks
    // its signals, so this is not taken as a new editor choice.
    llenarEditores();
    llenarTamanos();
}

void Opciones1::editarIdioma()
{
    // The file is resolved inside the program folder, and a failure to open it is reported through
    // noArranca.
    if (const Status abierto = openWithDesktop(
            resolvePath(modulo_.carpetaPrograma + u'/' + modulo_.configuracion.ArchivoIdioma));
        !abierto.ok())
        noArranca(modulo_.textos, this, abierto.failure());
}

void Opciones1::opcionesAvanzadas()
{
    // Modal and on the stack, so this window waits until the advanced options close.
    Opciones2 opciones2(modulo_, this);
    opciones2.exec();
}

void Opciones1::grabar()
{
    const int editor = editorElegido();
    const QString idioma = Combo2->currentText();
    const GrabacionOpciones que = queGrabar(editorInicial_, editor, idiomaInicial_, idioma);
    const TamanoVentana tamano = tamanoElegido();
    // The window size has a file of its own, written along with the press's section.
    const bool tamanoCambiado = tamano != tamanoInicial_;
    // With nothing different from the baseline, the user is told so and nothing is written.
    if (que == GrabacionOpciones::SinCambios && !tamanoCambiado) {
        (void)preguntar(this, modulo_.textos, Caja::Disposicion::AvisoVolver, Texto::Msg_SinCambios0,
                        modulo_.textos[Texto::Msg_SinCambios1]);
        return;
    }
    // The options are written first; if that fails, the size file is not attempted, and either
    // failure gives the same notice.
    if ((que != GrabacionOpciones::SinCambios &&
         !grabarOpciones(modulo_.carpetaPrograma, que, modulo_.configuracion).ok()) ||
        (tamanoCambiado && !grabarTamanoVentana(modulo_.carpetaPrograma, tamano).ok())) {
        (void)preguntar(this, modulo_.textos, Caja::Disposicion::AvisoVolver, Texto::Msg_NoGrabado0,
                        modulo_.textos[Texto::Msg_NoGrabado1]);
        return;
    }
    (void)preguntar(this, modulo_.textos, Caja::Disposicion::AvisoAceptar, Texto::Msg_GrabacionOK0,
                    modulo_.textos[Texto::Msg_GrabacionOK1]);
    // Only an Editor or an Idioma result moves its own baseline, while the size baseline moves
    // after every successful save.
    if (que == GrabacionOpciones::Editor)
        editorInicial_ = editor;
    else if (que == GrabacionOpciones::Idioma)
        idiomaInicial_ = idioma;
    tamanoInicial_ = tamano;
}

}  // namespace kv
