#include "core/platform/desktop.h"

#include "core/platform/processes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// A program of the desktop that fails does so at once (no handler for the file, no display,
// an option it does not know): it is watched that long, the window painting meanwhile but
// taking no input, and its failure is told with `what` it was to open and its last words.
constexpr int kWatchMs = 2000;
constexpr int kWatchPauseMs = 50;

Status startDesktopProgram(const Command &command, const QString &what)
{
    const Result<std::optional<ProcessEnd>> started = startWatched(command, kWatchMs, kWatchPauseMs, [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (!started.ok())
        return Failure{started.failure().number, command.program};
    if (const std::optional<ProcessEnd> &end = started.value(); end && end->failed())
        return Failure{err::ProgramFailed, what + u"\n\n"_s + lastLines(end->errorTail)};
    return Status::success();
}

// The first of the programs that is on the PATH; the first one's name when none is.
Result<QString> firstFound(const QStringList &programs)
{
    for (const QString &program : programs) {
        if (!program.isEmpty() && !QStandardPaths::findExecutable(program).isEmpty())
            return program;
    }
    return Failure{err::FileNotFound, programs.first()};
}

// The terminal and its own options: $TERMINAL, split into words as $EDITOR is ("kitty
// --single-instance"), else x-terminal-emulator, else xterm.
Result<QStringList> terminal()
{
    const QStringList chosen = splitShellWords(qEnvironmentVariable("TERMINAL"));
    const Result<QString> program =
        firstFound(chosen.isEmpty() ? QStringList{u"x-terminal-emulator"_s, u"xterm"_s} : chosen.mid(0, 1));
    if (!program.ok())
        return program.failure();
    return QStringList{program.value()} + chosen.mid(1);
}

}  // namespace

Status openWithDesktop(const QString &target)
{
    return startDesktopProgram({u"xdg-open"_s, {target}, {}}, target);
}

std::optional<QString> webAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url = QUrl::fromUserInput(trimmed);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() ||
        !(scheme == u"http"_s || scheme == u"https"_s || scheme == u"ftp"_s || scheme == u"mailto"_s))
        return std::nullopt;
    return url.toString(QUrl::FullyEncoded);
}

Status openTerminal(const QString &folder)
{
    const Result<QStringList> words = terminal();
    if (!words.ok())
        return words.failure();
    if (!QFileInfo(folder).isDir())
        return Failure{err::PathAccess, folder};
    return startDesktopProgram({words.value().first(), words.value().mid(1), folder}, folder);
}

Status editInTerminal(const QString &file)
{
    const Result<QStringList> words = terminal();
    if (!words.ok())
        return words.failure();
    QStringList editor = splitShellWords(qEnvironmentVariable("EDITOR"));
    if (editor.isEmpty()) {
        const Result<QString> found = firstFound({u"nano"_s, u"vi"_s});
        if (!found.ok())
            return found.failure();
        editor = {found.value()};
    } else if (QStandardPaths::findExecutable(editor.first()).isEmpty()) {
        return Failure{err::FileNotFound, editor.first()};
    }
    // x-terminal-emulator and xterm run what follows -e as the program and its arguments.
    return startDesktopProgram(
        {words.value().first(), words.value().mid(1) + QStringList{u"-e"_s} + editor + QStringList{file}, {}},
        file);
}

}  // namespace kv
