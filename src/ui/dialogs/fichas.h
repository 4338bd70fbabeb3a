#pragma once

#include <QString>
#include <QWidget>

namespace kv {

struct Modulo;

// Rewrites Kaveli.jug with the records in use; a failure is told with its number and the file.
// A file that could not be read at the start said so then and is left alone without a word.
bool grabarFichas(QWidget *parent, Modulo &m);

// A system gone from the catalogue: its favourites, hidden games and games played are kept for
// its return under the same name, or forgotten, as the user answers. A system without any asks
// nothing.
void quitarFichasSistema(QWidget *parent, Modulo &m, const QString &sistema);

}  // namespace kv
