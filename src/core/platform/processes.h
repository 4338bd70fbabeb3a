#pragma once

#include "core/base/failure.h"

#include <QByteArrayView>
#include <QEventLoop>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv {

// Splits a parameter text into arguments the way a POSIX shell splits words, without a
// shell: blanks separate words, single quotes keep everything literally, double quotes keep
// blanks (a backslash escapes \ " $ ` inside them), a backslash outside quotes keeps the next
// character. Nothing is expanded and nothing is run.
[[nodiscard]] QStringList splitShellWords(const QString &text);

// Where each word of splitShellWords lies in the text: its first character and the one after
// its last, quotes included.
struct ShellWordSpan {
    qsizetype begin = 0;
    qsizetype end = 0;
    QString word;
};
[[nodiscard]] QList<ShellWordSpan> shellWordSpans(const QString &text);

// The text as one word for splitShellWords, whatever it holds: in double quotes, with the
// characters that stay special there (\ " $ `) escaped.
[[nodiscard]] QString quoteShellWord(const QString &text);

// A program to start: the file to run, its arguments (each one argument), and the folder it
// starts in (empty: this process's current folder).
struct Command {
    QString program;
    QStringList arguments;
    QString workingFolder;
};

// How a program ended.
struct ProcessEnd {
    int exitCode = 0;
    bool crashed = false;  // ended by a signal
    qint64 elapsedMs = 0;
    QByteArray errorTail;     // the end of what it wrote to its error output, at most kErrorTailBytes
    qint64 lastErrorMs = -1;  // when, after its start, it last wrote there; -1: never

    [[nodiscard]] bool failed() const { return crashed || exitCode != 0; }
};
inline constexpr qsizetype kErrorTailBytes = 4096;

// The last lines of a program's output, decoded: enough to read why it failed, not a screenful.
[[nodiscard]] QString lastLines(const QByteArray &output);

// Starts the program and waits for its end in this thread's event loop, which meanwhile
// handles the events that `events` lets through as they come; nothing else wakes the wait but
// its end (told by the process's descriptor) and its error output. `pass` runs every `pauseMs`
// while it runs and once more after the end. A program that cannot be started fails at once,
// before any pass: err::FileNotFound when there is no such file, err::PermissionDenied when it
// may not be run. Hidden: the program gets no terminal and its output is discarded; otherwise
// it shares our terminal and its error output is also kept, so that a program that fails can
// be shown with its words. Needs the application object.
[[nodiscard]] Result<ProcessEnd> runAndWait(const Command &command, bool hidden, int pauseMs,
                                            const std::function<void()> &pass,
                                            QEventLoop::ProcessEventsFlags events = QEventLoop::AllEvents);

// Runs the program without a terminal and hands its standard output to `salida` piece by
// piece as it comes, so that a long output is never held whole; its error output is kept as
// runAndWait keeps it. While the program writes nothing, `salida` gets an empty piece every
// tenth of a second, so that a caller can stop a silent program too. `salida` returning false
// stops the program (killed) and gives nothing.
// A program that cannot be started fails at once, as runAndWait's.
[[nodiscard]] Result<std::optional<ProcessEnd>> readOutput(const Command &command,
                                                           const std::function<bool(QByteArrayView)> &salida);

// Starts a program that lives on its own (its own session, no terminal, its standard output
// discarded), such as a file manager or a browser, and watches it for up to `watchMs`,
// calling `pass` every `pauseMs` meanwhile: a program that ended in that time gives how it
// ended, its error output kept as runAndWait keeps it; one still running is let go (never
// killed, never left a zombie) and gives nothing. What it writes to its error output after
// that is refused. A program that cannot be started fails at once, as runAndWait's.
[[nodiscard]] Result<std::optional<ProcessEnd>> startWatched(const Command &command, int watchMs, int pauseMs,
                                                             const std::function<void()> &pass);

}  // namespace kv
