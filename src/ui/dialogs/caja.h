#pragma once

#include "core/base/failure.h"
#include "ui/skin/controles.h"
#include "ui/skin/ventana.h"

#include <QLabel>
#include <QLineEdit>

#include <optional>

namespace kv {

class TextosIdioma;
enum class Texto;

// The program's message and input box, in five layouts. The caller says what the box asks
// (a Pregunta) and reads the answer after exec(); preguntar() does both. Escape and the window's
// close request do nothing: the box is answered through its pictures or Enter in its entry.
class Caja final : public DialogoMosaico {
    Q_OBJECT
public:
    enum class Disposicion { Entrada, Pregunta, AvisoVolver, AvisoAceptar, Informe };

    // What one box asks: its layout, title, body, captions and the text its entry starts with.
    struct Pregunta {
        Disposicion disposicion = Disposicion::AvisoVolver;
        QString titulo{}, texto{}, aceptar{}, volver{}, valor{};
        // The wizard's questions are a little taller (1730 twips) than the main window's.
        int alturaPregunta = 1700;
        bool textoBlanco = false;     // a notice in white rather than the notices' pink
        bool volverMasAbajo = false;  // the no-PCX notice's arrow sits a little lower
    };

    Caja(const Pregunta &pregunta, QWidget *parent);

    // After exec(): the entry's text when the box was accepted (empty in the layouts without an
    // entry), nothing when the user went back.
    [[nodiscard]] const std::optional<QString> &respuesta() const { return respuesta_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void crearControles();
    void disponer(const Pregunta &pregunta);
    void aceptar();
    void volver();

    QLabel *Texto1 = nullptr;
    QLabel *Texto2 = nullptr;
    QLineEdit *Casilla = nullptr;
    BotonImagen *Aceptar2 = nullptr;
    BotonImagen *Flecha2 = nullptr;
    QLabel *TXT_Aceptar = nullptr;
    QLabel *TXT_Volver = nullptr;
    std::optional<QString> respuesta_;
};

// Shows the box modally and gives its answer.
std::optional<QString> preguntar(QWidget *parent, const Caja::Pregunta &pregunta);
// The common box: its title and the program's accept and back captions from `textos`. A paste
// that its entry cuts is told about (avisarRecortes).
std::optional<QString> preguntar(QWidget *parent, const TextosIdioma &textos, Caja::Disposicion disposicion,
                                 Texto titulo, const QString &texto, const QString &valor = {});

// A message of this program's own in the skinned box with details (CajaDetalle): its text and,
// below it, what came from outside (a path, a program's words), with the accept caption.
void mostrarMensaje(const TextosIdioma &textos, QWidget *parent, const QString &titulo, const QString &texto,
                    const QString &detalle);

// Tells why a program of the desktop did not do its work: it is not there (err::FileNotFound)
// or may not be run (err::PermissionDenied), its folder is not there (err::PathAccess), or it
// ran and failed to open what it was given (err::ProgramFailed).
void noArranca(const TextosIdioma &textos, QWidget *parent, const Failure &fallo);

// Shows that the wizard could not save, in the message `titulo` and `texto`, with the
// failure's number, which a user can report.
void avisoNoGrabado(const TextosIdioma &textos, QWidget *parent, Texto titulo, Texto texto,
                    const Failure &fallo);

}  // namespace kv
