/*
 * The wizard's second step as a fixed-size form: it lays out the boxes, asks the catalogue how to
 * open the chosen system and emulator pair, and fills the boxes from the stored emulator or from a
 * preset or an installed program. Every tick goes through the checkbox rules, which decide what
 * else may change. The order of steps matters: abrir sets the found, preset and missing-package
 * state that disponer turns into the notice and the final height. Saving checks the values, writes
 * them through GrabarEmulador, and accepts only when the write succeeded. kCampos pairs each text
 * box with its emulator field, so filling and reading back go through the same five pairs.
 */
#include "ui/wizard/configuracion2.h"

#include "core/base/textfile.h"
#include "core/catalogue/preajustes.h"
#include "core/modulo.h"
#include "core/platform/programs.h"
#include "ui/dialogs/caja.h"
#include "ui/dialogs/examinar.h"
#include "ui/dialogs/recorte.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The captions of the special cases: bright while their box may change, dimmed otherwise.
constexpr QRgb kClaro = qRgb(255, 224, 192);
constexpr QRgb kApagado = qRgb(192, 64, 0);
// The base colour of the second parameter box while it is disabled.
constexpr QRgb kGrisCasilla = qRgb(128, 128, 128);

// The full form; an ordinary system's form drops the special cases and is this much shorter.
constexpr int kAlto = kAltoAsistente2;
// The special-case block runs from its caption at 4080 to the frame's bottom at 4320 + 1200 =
// 5520, which is these 1440 twips.
constexpr int kSinEspeciales = 1440;
// The controls reach 120 + 5760 = 5880, which leaves the same 120-twip margin on both sides.
constexpr int kAncho = 6000;

// A browse button beside a path box at the same top: 4740 is the box's left 120 plus its width
// 4560 plus a 60-twip gap.
QPushButton *botonExaminar(QWidget *parent, const QString &name, int top)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(twips(4740, top, 1140, 315));
    return button;
}

// The folder part of a path, separator included: where browsing for it starts.
QString carpetaDe(const QString &ruta)
{
    // With no separator, lastIndexOf gives -1 and the result is empty; "/usr/bin/mame" gives
    // "/usr/bin/".
    return ruta.left(ruta.lastIndexOf(kSep) + 1);
}

}  // namespace

// clang-format off
const std::array<std::pair<QLineEdit *Configuracion2::*, QString Emulador::*>, 5> Configuracion2::kCampos = {{
    {&Configuracion2::Casilla1, &Emulador::EXE},
    {&Configuracion2::Casilla2, &Emulador::ROM},
    {&Configuracion2::Casilla3, &Emulador::IMG},
    {&Configuracion2::Casilla4, &Emulador::PAR1},
    {&Configuracion2::Casilla5, &Emulador::PAR2},
}};
// clang-format on

Configuracion2::Configuracion2(Modulo &modulo, const QString &sistema, const QString &emulador,
                               QStringList extensiones, int clase, const QString &volver, QWidget *parent)
    : DialogoMosaico(parent), modulo_(modulo), sistema_(sistema), emulador_(emulador),
      extensiones_(std::move(extensiones)), clase_(clase)
{
    // Always the full height at first; disponer shrinks the form for class 0 after the notice is
    // set.
    setFixedSize(twips(kAncho), twips(kAlto));
    crearControles();
    crearCasillas();
    // This must run before disponer, which reads hallado_, preajustado_ and paqueteFaltante_ to
    // build the notice.
    abrir();
    Textos(volver);
    disponer();
    avisarRecortes(this, modulo_.textos);
}

void Configuracion2::crearControles()
{
    TXT_CFGDe = rotulo(this, u"TXT_CFGDe"_s, twips(120, 120, 1800, 285));
    Texto2 = rotulo(this, u"Texto2"_s, twips(1920, 120, 3960, 285));
    colorearTexto(Texto2, Qt::white);
    separador(this, twips(480));
    TXT_CFGGeneral = rotulo(this, u"TXT_CFGGeneral"_s, twips(120, 540, 5760, 240), Qt::AlignHCenter);

    TXT_EXE = rotulo(this, u"TXT_EXE"_s, twips(120, 840, 5760, 240));
    Casilla1 = control<QLineEdit>(this, u"Casilla1"_s, twips(120, 1080, 4560, 315));
    Boton1 = botonExaminar(this, u"Boton1"_s, 1080);
    TXT_ROM = rotulo(this, u"TXT_ROM"_s, twips(120, 1440, 5760, 240));
    Casilla2 = control<QLineEdit>(this, u"Casilla2"_s, twips(120, 1680, 4560, 315));
    Boton2 = botonExaminar(this, u"Boton2"_s, 1680);
    TXT_IMG = rotulo(this, u"TXT_IMG"_s, twips(120, 2040, 5760, 240));
    Casilla3 = control<QLineEdit>(this, u"Casilla3"_s, twips(120, 2280, 4560, 315));
    Boton3 = botonExaminar(this, u"Boton3"_s, 2280);

    TXT_PAR = rotulo(this, u"TXT_PAR"_s, twips(120, 2640, 5760, 240));
    // The two parameter boxes carry literal labels, not captions from the language table.
    rotulo(this, u"EXE"_s, twips(120, 2910, 480, 240))->setText(u"EXE"_s);
    Casilla4 = control<QLineEdit>(this, u"Casilla4"_s, twips(600, 2880, 5280, 315));
    rotulo(this, u"ROM"_s, twips(120, 3270, 480, 240))->setText(u"ROM"_s);
    Casilla5 = control<QLineEdit>(this, u"Casilla5"_s, twips(600, 3240, 5280, 315));
    Check4 = control<QCheckBox>(this, u"Check4"_s, twips(120, 3630, 5760, 285));
    colorearTexto(Check4, QColor(kVerdeClaro));
    Check4->setFont(fuenteEtiqueta());
    // This line sits just above the special-case caption at 4080, so it goes with the block that
    // class 0 removes.
    separador(this, twips(4020));
}

void Configuracion2::crearCasillas()
{
    TXT_Especial = rotulo(this, u"TXT_Especial"_s, twips(120, 4080, 5760, 240), Qt::AlignHCenter);
    MarcoEspecial = new QFrame(this);
    MarcoEspecial->setFrameShape(QFrame::Box);
    MarcoEspecial->setGeometry(twips(120, 4320, 5760, 1200));
    Check1 = control<QCheckBox>(this, u"Check1"_s, twips(240, 4410, 285, 285));
    TXT_1DIR = rotulo(this, u"TXT_1DIR"_s, twips(540, 4380, 5220, 345));
    Check2 = control<QCheckBox>(this, u"Check2"_s, twips(240, 4770, 285, 285));
    TXT_Comp = rotulo(this, u"TXT_Comp"_s, twips(540, 4740, 5220, 345));
    // This box is indented under Check2, and the rules tie its state to the other boxes.
    Check3 = control<QCheckBox>(this, u"Check3"_s, twips(540, 5130, 285, 285));
    TXT_AutoComp = rotulo(this, u"TXT_AutoComp"_s, twips(840, 5100, 4920, 345));

    // The notice frame is 1020 high, which leaves 200 twips below it at the bottom of the form.
    const int abajo = kAlto - 1220;  // the notice, the buttons and their captions
    MarcoAviso = new QFrame(this);
    MarcoAviso->setFrameShape(QFrame::Box);
    MarcoAviso->setGeometry(twips(2160, abajo, 3720, 1020));
    // Two paragraphs: the class's notice, and what was found of the program (or which package
    // provides it), up to five lines, the frame's whole height.
    TXT_Aviso = rotulo(this, u"TXT_Aviso"_s, twips(2220, abajo + 15, 3600, 990), Qt::AlignHCenter);
    Disco1 = botonImagen(this, u"Disco1"_s, u"disco"_s, twips(480), twips(abajo + 100));
    TXT_Grabar = etiquetaBoton(this, u"TXT_Grabar"_s, twips(240, abajo + 580, 960, 210), QString());
    Flecha1 = botonImagen(this, u"Flecha1"_s, u"flecha"_s, twips(1320), twips(abajo + 100));
    TXT_Volver = etiquetaBoton(this, u"TXT_Volver"_s, twips(1080, abajo + 580, 960, 210), QString());

    ordenTabulador({Casilla1, Boton1, Casilla2, Boton2, Casilla3, Boton3, Casilla4, Casilla5, Check4, Check1,
                    Check2, Check3, Disco1, Flecha1});
    Casilla1->setFocus();

    // Every tick, whether made by the user or by code, runs the rules again.
    for (QCheckBox *box : {Check1, Check2, Check3, Check4})
        connect(box, &QCheckBox::toggled, this, &Configuracion2::aplicarReglas);
    connect(Boton1, &QPushButton::clicked, this, &Configuracion2::examinarPrograma);
    connect(Boton2, &QPushButton::clicked, this, [this] { examinarCarpeta(Casilla2); });
    connect(Boton3, &QPushButton::clicked, this, [this] { examinarCarpeta(Casilla3); });
    connect(Disco1, &BotonImagen::soltado, this, &Configuracion2::grabar);
    // Going back only rejects the dialog; nothing has been written by then.
    connect(Flecha1, &BotonImagen::soltado, this, &QDialog::reject);
}

void Configuracion2::abrir()
{
    Texto2->setText(sistema_ + u" -> "_s + emulador_);
    apertura_ = abrirPaso2(modulo_.catalogo, sistema_, emulador_);
    const std::optional<Preajuste> p = buscarPreajuste(modulo_.carpetaPrograma, sistema_, emulador_);
    // An emulator already in the catalogue fills the form as stored, and no program search is
    // made.
    if (apertura_.modo == ModoPaso2::Reescribir) {
        rellenar(apertura_.emulador);
        // An emulator set up from its preset still follows its ROM folder.
        if (p && QFileInfo(apertura_.emulador.EXE).fileName() == p->programa)
            opcionRoms_ = p->opcionRoms;
    } else {
        // The preset's own program is looked for first, then the usual program of the emulator's
        // name.
        const QString delPreajuste = p ? findProgram(p->programa) : QString();
        const QString programa =
            delPreajuste.isEmpty() ? findProgram(programaHabitual(emulador_)) : delPreajuste;
        hallado_ = !programa.isEmpty();
        // The missing package is only noted when neither program was found and a preset exists.
        if (!hallado_ && p)
            paqueteFaltante_ = p->paquete;
        // Only the preset's own program, found installed, takes its values.
        Emulador inicial;
        // When only the usual program was found, the other fields stay as a default Emulador and
        // only EXE is set.
        if (!delPreajuste.isEmpty()) {
            inicial = p->valores;
            preajustado_ = true;
            opcionRoms_ = p->opcionRoms;
        }
        inicial.EXE = programa;
        rellenar(inicial);
    }
    // Needed even if nothing was ticked: toggled only fires on a change, so all-false boxes would
    // never reach the rules.
    aplicarReglas();
    // Connected only after filling, so the initial ROM folder does not rewrite the stored
    // parameters.
    connect(Casilla2, &QLineEdit::textChanged, this, &Configuracion2::seguirCarpetaRoms);
}

void Configuracion2::seguirCarpetaRoms()
{
    // An empty option means there is no preset to follow: the parameters are left as typed.
    if (!opcionRoms_.isEmpty())
        Casilla4->setText(conCarpetaRoms(Casilla4->text(), opcionRoms_, Casilla2->text()));
}

void Configuracion2::rellenar(const Emulador &e)
{
    for (const auto &[casilla, campo] : kCampos)
        (this->*casilla)->setText(e.*campo);
    // The kind stored in the emulator becomes the four ticks; each tick passes through the rules.
    marcar(casillasDeTipo(e.tipo));
}

void Configuracion2::marcar(const Casillas &c)
{
    // Ticked one by one, each through the rules, as a user would.
    Check1->setChecked(c.Check1);
    Check2->setChecked(c.Check2);
    Check3->setChecked(c.Check3);
    Check4->setChecked(c.Check4);
}

void Configuracion2::Textos(const QString &volver)
{
    const TextosIdioma &t = modulo_.textos;
    setWindowTitle(t[Texto::TXT_TituloCFG2]);
    for (QPushButton *b : {Boton1, Boton2, Boton3})
        b->setText(t[Texto::TXT_Examinar]);
    TXT_CFGDe->setText(t[Texto::TXT_CFGDe]);
    TXT_CFGGeneral->setText(t[Texto::TXT_CFGGeneral]);
    TXT_EXE->setText(t[Texto::TXT_EXE]);
    TXT_ROM->setText(t[Texto::TXT_ROM]);
    TXT_IMG->setText(t[Texto::TXT_IMG]);
    TXT_PAR->setText(t[Texto::TXT_PAR]);
    TXT_Especial->setText(t[Texto::TXT_Especial]);
    TXT_1DIR->setText(t[Texto::TXT_1DIR]);
    TXT_Comp->setText(t[Texto::TXT_Comp]);
    TXT_AutoComp->setText(t[Texto::TXT_AutoComp]);
    Check4->setText(t[Texto::TXT_SoloEXE]);
    TXT_Grabar->setText(t[Texto::TXT_Grabar]);
    TXT_Volver->setText(volver);
}

void Configuracion2::disponer()
{
    const TextosIdioma &t = modulo_.textos;
    // Class 0 and class 1 have their own notices; any other class is treated as a new one.
    Texto aviso = clase_ == 0   ? Texto::TXT_AvisoTipo0
                  : clase_ == 1 ? Texto::TXT_AvisoTipo1
                                : Texto::TXT_AvisoNuevo;
    const Texto hallado = preajustado_ ? Texto::TXT_AvisoPreajuste : Texto::TXT_AvisoHallado;
    // The second paragraph either confirms the program was found, or names the missing package
    // between two captions, or is left out.
    if (hallado_)
        TXT_Aviso->setText(t[aviso] + u"\n\n"_s + t[hallado]);
    else if (!paqueteFaltante_.isEmpty())
        TXT_Aviso->setText(t[aviso] + u"\n\n"_s + t[Texto::TXT_NoInstaladoI] + u' ' + paqueteFaltante_ +
                           u' ' + t[Texto::TXT_NoInstaladoD]);
    else
        TXT_Aviso->setText(t[aviso]);
    // Only class 0 loses the special cases; other classes keep the full form.
    if (clase_ != 0)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{TXT_Especial, MarcoEspecial, Check1, TXT_1DIR, Check2,
                                                       TXT_Comp, Check3, TXT_AutoComp})
        w->hide();
    // Unticked so that hidden boxes add nothing to the kind read back by casillas().
    Check1->setChecked(false);
    Check2->setChecked(false);
    Check3->setChecked(false);
    setFixedSize(twips(kAncho), twips(kAlto - kSinEspeciales));
    // Each bottom widget moves up by the height removed, so the notice and buttons keep their
    // place relative to the new bottom edge.
    for (QWidget *w :
         std::initializer_list<QWidget *>{MarcoAviso, TXT_Aviso, Disco1, TXT_Grabar, Flecha1, TXT_Volver})
        w->move(w->x(), w->y() - twips(kSinEspeciales));
}

Casillas Configuracion2::casillas() const
{
    return {Check1->isChecked(), Check2->isChecked(), Check3->isChecked(), Check4->isChecked()};
}

void Configuracion2::aplicarReglas()
{
    // The rules take the four ticks and return the state Check3 must have, which boxes may change,
    // and whether PAR2 is editable.
    const EstadoCasillas estado = reglasCasillas(casillas());
    {
        // Blocked so that forcing Check3 does not fire toggled and run these rules again from
        // inside themselves.
        const QSignalBlocker blocker(Check3);
        Check3->setChecked(estado.marcadas.Check3);
    }
    const auto activar = [](QCheckBox *box, QLabel *rotulo, bool activa) {
        box->setEnabled(activa);
        colorearTexto(rotulo, QColor(activa ? kClaro : kApagado));
    };
    activar(Check1, TXT_1DIR, estado.Check1Activa);
    activar(Check2, TXT_Comp, estado.Check2Activa);
    activar(Check3, TXT_AutoComp, estado.Check3Activa);
    Casilla5->setEnabled(estado.PAR2Activa);
    QPalette paleta = Casilla5->palette();
    // Set on every pass so that a disabled box shows grey instead of the style's disabled base.
    paleta.setColor(QPalette::Disabled, QPalette::Base, QColor(kGrisCasilla));
    Casilla5->setPalette(paleta);
}

Emulador Configuracion2::valores() const
{
    // Starts from the emulator as opened, so fields outside the form keep their values; only the
    // five boxes and the kind are replaced.
    Emulador e = apertura_.emulador;
    for (const auto &[casilla, campo] : kCampos)
        e.*campo = (this->*casilla)->text();
    e.tipo = tipoDeCasillas(casillas());
    return e;
}

void Configuracion2::examinarPrograma()
{
    // Browsing starts in the folder of the current program; cancelling leaves the box as it was.
    if (const std::optional<QString> ruta =
            examinar(modulo_, this, ModoExaminar::Archivo, carpetaDe(Casilla1->text())))
        Casilla1->setText(*ruta);
}

void Configuracion2::examinarCarpeta(QLineEdit *casilla)
{
    if (const std::optional<QString> ruta = examinar(modulo_, this, ModoExaminar::Carpeta, casilla->text()))
        casilla->setText(*ruta);
    // Focus comes back to the box whether or not a folder was chosen.
    casilla->setFocus();
}

void Configuracion2::aviso(Texto titulo, Texto texto)
{
    (void)preguntar(this, modulo_.textos, Caja::Disposicion::AvisoVolver, titulo, modulo_.textos[texto]);
}

void Configuracion2::grabar()
{
    const Casillas c = casillas();
    // A failed check gives a title and text pair to show, and nothing is written.
    if (const auto fallo = comprobarPaso2(sistema_, clase_, valores(), c)) {
        aviso(fallo->first, fallo->second);
        return;
    }
    // The values to write can differ from those typed, depending on the system and the open mode.
    const Emulador e = emuladorAGrabar(sistema_, apertura_.modo, valores());
    // The ROM box shows the folder as it will be written; this also fires seguirCarpetaRoms.
    Casilla2->setText(e.ROM);
    // An unchanged emulator is not rewritten; the form stays open.
    if (sinCambios(apertura_, e)) {
        aviso(Texto::Msg_SinCambios0, Texto::Msg_SinCambios1);
        return;
    }
    // Hidden, with pending events handled, so the form is gone from the screen while the write
    // runs.
    hide();
    QCoreApplication::processEvents();
    const Grabacion grabacion{sistema_, apertura_.modo, e, extensiones_};
    if (const Status escrito = GrabarEmulador(modulo_.carpetaPrograma, grabacion); !escrito.ok()) {
        // Nothing was written: the form comes back with everything typed.
        show();
        avisoNoGrabado(modulo_.textos, this, Texto::Msg_NoGrabado0, Texto::Msg_NoGrabado1, escrito.failure());
        return;
    }
    // Set before accept so that resultado() holds what was written once the dialog returns.
    resultado_ = ResultadoPaso2{grabacion, apertura_};
    accept();
}

}  // namespace kv
