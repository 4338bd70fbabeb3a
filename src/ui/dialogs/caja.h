#pragma once

#include "core/base/failure.h"
#include "ui/skin/controles.h"
#include "ui/skin/ventana.h"

#include <QLabel>
#include <QLineEdit>

namespace kv {

struct Modulo;
class TextosIdioma;
enum class Texto;

// The program's message and input box. The caller sets the title, the body text and the
// button captions, arranges one of the five layouts and shows the box modally; the results
// land in Modulo::RespuestaCaja and Modulo::Cancelado. A box is used once.
class Caja final : public DialogoMosaico {
    Q_OBJECT
public:
    enum class Disposicion { Entrada, Pregunta, AvisoVolver, AvisoAceptar, Informe };

    Caja(Modulo &modulo, QWidget *parent);

    // Arranges the box: the body goes into Texto1 or Texto2 as the layout says, `valor`
    // pre-fills the entry box of Entrada, and the button captions are set. Pregunta is
    // taller for the wizard's questions (alturaPregunta 1730 twips) than for the main window's (1700).
    void disponer(Disposicion disposicion, const QString &texto, const QString &aceptar,
                  const QString &volver, const QString &valor = QString(), int alturaPregunta = 1700);

    QLabel *Texto1 = nullptr;
    QLabel *Texto2 = nullptr;
    QLineEdit *Casilla = nullptr;
    BotonImagen *Aceptar2 = nullptr;
    BotonImagen *Flecha2 = nullptr;
    QLabel *TXT_Aceptar = nullptr;
    QLabel *TXT_Volver = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aceptar();
    void volver();

    Modulo &modulo_;
};

// Shows a notice of the options windows: the language pair `titulo`/`cuerpo` in the layout
// given, with the accept caption and the calling window's back caption.
void avisoOpciones(Modulo &modulo, QWidget *parent, Caja::Disposicion disposicion, Texto titulo, Texto cuerpo,
                   const QString &volver);

// A message of this program's own in the system's message box: its text and, below it, what
// came from outside (a path, a program's words), with the accept caption.
void mostrarMensaje(const TextosIdioma &textos, QWidget *parent, const QString &titulo, const QString &texto,
                    const QString &detalle);

// Tells why a program of the desktop did not do its work: it is not there (err::FileNotFound)
// or may not be run (err::PermissionDenied), its folder is not there (err::PathAccess), or it
// ran and failed to open what it was given (err::ProgramFailed).
void noArranca(const TextosIdioma &textos, QWidget *parent, const Failure &fallo);

// Shows that the wizard could not write the system and emulator files, with the failure's
// number, which a user can report.
void avisoNoGrabado(Modulo &modulo, QWidget *parent, const Failure &fallo, const QString &volver);

}  // namespace kv
