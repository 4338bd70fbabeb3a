#pragma once

#include "core/base/failure.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kv {

// Splits a parameter text into arguments the way a POSIX shell splits words, without a
// shell: blanks separate words, single quotes keep everything literally, double quotes keep
// blanks (a backslash escapes \ " $ ` inside them), a backslash outside quotes keeps the next
// character. Nothing is expanded and nothing is run.
[[nodiscard]] QStringList dividirComoShell(const QString &texto);

// A program to start: the file to run and its arguments, each one argument.
struct Programa {
    QString ejecutable;
    QStringList argumentos;
};

// Starts the program in the process's current folder and calls `pasada` until it has ended,
// pausing `pausaMs` between passes so that the program, not the waiting, gets the processor.
// The pass that sees the end still runs. A program that cannot be started fails at once with
// err::FileNotFound, before any pass. Hidden: the program gets no terminal input and its
// output is discarded.
[[nodiscard]] Status ejecutarYEsperar(const Programa &programa, bool oculto, int pausaMs,
                                      const std::function<void()> &pasada);

}  // namespace kv
