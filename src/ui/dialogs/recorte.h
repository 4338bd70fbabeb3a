#pragma once

#include <QString>
#include <QWidget>

namespace kv {

class TextosIdioma;

// A text box cuts what is pasted or dropped into it at its maximum length (32767 characters
// unless set) without a word. Called once a window's controls are built, this watches every
// text box of the window: when a paste (keyboard, pop-up menu, middle button) or a drop brought
// more than the box had room for, a notice in the message box says how many characters the
// box holds and that the rest was left out.
void avisarRecortes(QWidget *ventana, const TextosIdioma &textos);

// The notice's text for a box that holds `maximo` characters.
[[nodiscard]] QString textoRecorte(const TextosIdioma &textos, int maximo);

}  // namespace kv
