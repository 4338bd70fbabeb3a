/*
 * Builds the advanced options window, fills it from the module's configuration and game records,
 * and saves what changed when the disc button is released. The constructor's order matters: cargar
 * reads the current values and keeps them in inicial_ before conectar wires the radio buttons, so
 * loading never writes GrabarUltimo back. The SI/NO choice takes effect in memory at once through
 * elegirOpcion. The text boxes and the hidden-games box take effect only when grabar compares
 * valores() with inicial_ and hands both to grabarOpciones2. After a successful save inicial_ is
 * taken again, so pressing again with no edits reports nothing to save.
 */
#include "ui/options/opciones2.h"

#include "core/modulo.h"
#include "ui/dialogs/caja.h"
#include "ui/dialogs/recorte.h"
#include "ui/skin/controles.h"

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// A radio button in the skin's label font with light green text, placed at a fixed rectangle and
// given the member's name as its object name.
QRadioButton *opcion(QWidget *parent, const QString &name, const QRect &rect, const QString &text)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    button->setFont(fuenteEtiqueta());
    colorearTexto(button, QColor(kVerdeClaro));
    return button;
}

// A value longer than its box shows its beginning, where it is read from.
void rellenar(QLineEdit *casilla, const QString &texto)
{
    casilla->setText(texto);
    casilla->setCursorPosition(0);
}

}  // namespace

Opciones2::Opciones2(Modulo &modulo, QWidget *parent) : DialogoMosaico(parent), modulo_(modulo)
{
    // The size is fixed, and every control below is placed at fixed coordinates through twips.
    setFixedSize(twips(2655), twips(6060));
    crearOpciones();
    crearCajas();
    crearBotones();
    cargar();
    conectar();
    Textos();
    // Called after Textos, so every caption is already set when it runs.
    avisarRecortes(this, modulo_.textos);
}

void Opciones2::crearOpciones()
{
    TXT_Guardar = rotulo(this, u"TXT_Guardar"_s, twips(120, 120, 2415, 420));
    Opcion1 = opcion(this, u"Opcion1"_s, twips(240, 600, 900, 255), u"SI"_s);
    Opcion2 = opcion(this, u"Opcion2"_s, twips(1320, 600, 900, 255), u"NO"_s);
    TXT_GuardarAviso = rotulo(this, u"TXT_GuardarAviso"_s, twips(120, 930, 2415, 660));
    separador(this, twips(1680));
}

void Opciones2::crearCajas()
{
    TXT_Filtros = rotulo(this, u"TXT_Filtros"_s, twips(120, 1710, 2415, 600));
    CajaTexto1 = control<QLineEdit>(this, u"CajaTexto1"_s, twips(120, 2340, 2415, 315));
    separador(this, twips(2700));
    TXT_FinDOS = rotulo(this, u"TXT_FinDOS"_s, twips(120, 2745, 2415, 420));
    CajaTexto2 = control<QLineEdit>(this, u"CajaTexto2"_s, twips(120, 3195, 2415, 315));
    // cargar replaces this right away with the configured MensajeFinDOS.
    CajaTexto2->setText(u"Finalizado"_s);
    TXT_FinDOSAviso = rotulo(this, u"TXT_FinDOSAviso"_s, twips(120, 3540, 2415, 900));
    separador(this, twips(4470));
    CheckOcultos = control<QCheckBox>(this, u"CheckOcultos"_s, twips(120, 4530, 2415, 285));
    colorearTexto(CheckOcultos, QColor(kVerdeClaro));
    CheckOcultos->setFont(fuenteEtiqueta());
}

void Opciones2::crearBotones()
{
    Disco1 = botonImagen(this, u"Disco1"_s, u"disco"_s, twips(480), twips(4920));
    TXT_Grabar = etiquetaBoton(this, u"TXT_Grabar"_s, twips(240, 5430, 960, 210), QString());
    Flecha2 = botonImagen(this, u"Flecha2"_s, u"flecha"_s, twips(1680), twips(4920));
    TXT_Volver = etiquetaBoton(this, u"TXT_Volver"_s, twips(1440, 5430, 960, 210), QString());
}

void Opciones2::cargar()
{
    rellenar(CajaTexto1, modulo_.configuracion.TextoFiltros);
    rellenar(CajaTexto2, modulo_.configuracion.MensajeFinDOS);
    // GrabarUltimo is a number: 1 checks SI, 0 checks NO, and any other value leaves both buttons
    // unchecked.
    const double grabar = modulo_.configuracion.GrabarUltimo;
    Opcion1->setChecked(grabar == 1);
    Opcion2->setChecked(grabar == 0);
    // The hidden-games setting comes from the game records, not from the configuration.
    CheckOcultos->setChecked(modulo_.fichas.verOcultos());
    // The baseline grabar compares against to tell whether anything was edited.
    inicial_ = valores();
}

void Opciones2::conectar()
{
    // Moving from NO to SI toggles both buttons, so elegirOpcion can run twice; each run reads
    // only Opcion1, so both runs write the same value.
    connect(Opcion1, &QRadioButton::toggled, this, &Opciones2::elegirOpcion);
    // From neither chosen, "NO" leaves "SI" as it was: it must count on its own.
    connect(Opcion2, &QRadioButton::toggled, this, &Opciones2::elegirOpcion);
    connect(Disco1, &BotonImagen::soltado, this, &Opciones2::grabar);
    // Going back saves nothing; only GrabarUltimo, already set by elegirOpcion, stays changed in
    // memory.
    connect(Flecha2, &BotonImagen::soltado, this, &Opciones2::accept);
}

void Opciones2::Textos()
{
    const TextosIdioma &t = modulo_.textos;
    TXT_Volver->setText(t[Texto::TXT_Volver]);
    TXT_Grabar->setText(t[Texto::TXT_Grabar]);
    setWindowTitle(t[Texto::TXT_TituloOp2]);
    TXT_Guardar->setText(t[Texto::TXT_Guardar]);
    TXT_GuardarAviso->setText(t[Texto::TXT_GuardarAviso]);
    TXT_Filtros->setText(t[Texto::TXT_Filtros]);
    TXT_FinDOS->setText(t[Texto::TXT_FinDOS]);
    TXT_FinDOSAviso->setText(t[Texto::TXT_FinDOSAviso]);
    CheckOcultos->setText(t[Texto::TXT_VerOcultos]);
}

ValoresOpciones2 Opciones2::valores() const
{
    // Only SI's state is taken for the choice, so neither button checked reads the same as NO.
    return {Opcion1->isChecked(), CajaTexto1->text(), CajaTexto2->text(), CheckOcultos->isChecked()};
}

// The exit obeys the choice in this run, saved or not.
void Opciones2::elegirOpcion()
{
    // 1 for SI and 0 for NO, the numbers cargar reads back.
    modulo_.configuracion.GrabarUltimo = Opcion1->isChecked() ? 1 : 0;
}

void Opciones2::grabar()
{
    const ValoresOpciones2 actual = valores();
    // Nothing differs from the baseline: a box says so and no file is touched.
    if (actual == inicial_) {
        (void)preguntar(this, modulo_.textos, Caja::Disposicion::AvisoVolver, Texto::Msg_SinCambios0,
                        modulo_.textos[Texto::Msg_SinCambios1]);
        return;
    }
    // Set in the records first, so that fichas.grabar below writes the new value.
    if (actual.verOcultos != inicial_.verOcultos)
        modulo_.fichas.ponerVerOcultos(actual.verOcultos);
    // The records are written only when the options file was saved and the box changed; either
    // failure gives the same box.
    if (!grabarOpciones2(modulo_.carpetaPrograma, inicial_, actual, modulo_.configuracion).ok() ||
        (actual.verOcultos != inicial_.verOcultos && !modulo_.fichas.grabar().ok())) {
        (void)preguntar(this, modulo_.textos, Caja::Disposicion::AvisoVolver, Texto::Msg_NoGrabado0,
                        modulo_.textos[Texto::Msg_NoGrabado1]);
        // inicial_ stays as it was, so a later press tries again with the same differences.
        return;
    }
    (void)preguntar(this, modulo_.textos, Caja::Disposicion::AvisoAceptar, Texto::Msg_GrabacionOK0,
                    modulo_.textos[Texto::Msg_GrabacionOK1]);
    // The filters show as they were saved; the game list takes them at the next start.
    rellenar(CajaTexto1, modulo_.configuracion.TextoFiltros);
    // The saved values become the new baseline.
    inicial_ = valores();
}

}  // namespace kv
