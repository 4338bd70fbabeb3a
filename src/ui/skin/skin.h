#pragma once

#include "core/settings/tamanoventana.h"

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

namespace kv {

// The skin pictures are SVG files compiled into the program (":/skin/NAME.svg").
// cargarSkin registers them; it runs once, before the first window is built.
void cargarSkin();

// The heights of the wizard's steps in twips: the second, with the special cases of Arcade and
// Neo-Geo, is the program's tallest window.
inline constexpr int kAltoAsistente = 5760;
inline constexpr int kAltoAsistente2 = 6860;
// The tallest window's height in logical pixels: the window sizes are those at which it fits the
// screen, and filling the screen scales to it (the main window, shorter, stands in the middle
// on black).
[[nodiscard]] int altoMayorVentana();

// Before Qt starts: the window size becomes Qt's own scale (QT_SCALE_FACTOR), so that every
// window, font and picture is drawn at it, sharp. A scale the user set there is left alone.
// Returns whether it set one: the programs started later must not inherit it.
[[nodiscard]] bool fijarEscala(TamanoVentana tamano);

// The picture drawn at its logical size, sharp at the device pixel ratio.
[[nodiscard]] QPixmap pixmapSkin(const QString &name, QSize size, qreal devicePixelRatio);
// The picture's own size in logical pixels.
[[nodiscard]] QSize tamanoSkin(const QString &name);
// The program's icon (the window icon; the desktop entry's icon is the same picture), drawn at
// the sizes window managers and task bars ask for, so it needs no icon plugin.
[[nodiscard]] QIcon iconoPrograma();

// Windows designed in twips: 15 twips make one logical pixel, and a part of a pixel is dropped.
[[nodiscard]] constexpr int twips(int value)
{
    return value / 15;
}
[[nodiscard]] constexpr QRect twips(int left, int top, int width, int height)
{
    return {twips(left), twips(top), twips(width), twips(height)};
}

// The light green of button captions, and the font the captions use.
inline constexpr QRgb kVerdeClaro = qRgb(192, 255, 192);
// The dark red of texts that are being worked on (colour value 192).
inline constexpr QRgb kRojoOscuro = qRgb(192, 0, 0);
[[nodiscard]] QFont fuenteEtiqueta();
// A link's caption: red, and yellow while it is held down.
inline constexpr QRgb kEnlace = qRgb(255, 0, 0);
inline constexpr QRgb kEnlacePulsado = qRgb(255, 255, 0);
// The skin's accent, which also marks the control that has the keyboard.
inline constexpr QRgb kAmbar = qRgb(0xff, 0xb0, 0x3a);
// The game list's background.
inline constexpr QRgb kFondoLista = qRgb(0x0b, 0x0a, 0x1a);

// Sets the colour a label's text is drawn in.
void colorearTexto(QWidget *widget, const QColor &colour);

// The dark lists, drop-downs, check boxes, scroll bars and text buttons of the skin and its
// white text boxes, with the amber frame of the one that has the keyboard, as a style sheet.
[[nodiscard]] QString estiloListas();

// The notices' text: light red, in a fixed-width font (Courier 9.75 as designed).
inline constexpr QRgb kRosaAviso = qRgb(255, 128, 128);
[[nodiscard]] QFont fuenteAviso();

// "Kavelinto v" and the program's version, as the main window and some boxes are titled.
[[nodiscard]] QString tituloPrograma();

}  // namespace kv
