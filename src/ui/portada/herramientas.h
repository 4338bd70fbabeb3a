#pragma once

#include "core/launch/espera.h"

#include <QString>
#include <QWidget>

namespace kv {

class TextosIdioma;

// The desktop's tools the main window starts beside the emulator: its folder in the file
// manager (waited for, as every program started from the window) and a terminal in it. What
// could not be opened is said in a box.
void abrirCarpeta(QWidget *parent, const TextosIdioma &textos, const QString &carpeta, const Espera &espera);
void abrirTerminal(QWidget *parent, const TextosIdioma &textos, const QString &carpeta);

}  // namespace kv
