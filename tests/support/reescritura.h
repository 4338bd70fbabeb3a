#pragma once

#include "support/programfolder.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>

// A process killed at any moment of a rewrite leaves the file whole: the old contents or the
// new ones, never a mix or a cut. A child process rewrites `archivo` of `folder` again and again
// with `escribir(1)` and `escribir(0)` by turns (the new one first), which write `contenidos[1]`
// and `contenidos[0]`, and reports each rewrite it finished through a pipe; it is killed after 0,
// 1 or 2 of them and a random part (fixed seed) of the time one rewrite takes, a hundred times.
// The file must hold one of the two contents whole after every kill.
void expectKilledRewritesWhole(const ProgramFolder &folder, const QString &archivo,
                               const std::array<QByteArray, 2> &contenidos,
                               const std::function<bool(int turn)> &escribir);
