#include "core/platform/processes.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace kv {

QList<ShellWordSpan> shellWordSpans(const QString &text)
{
    QList<ShellWordSpan> words;
    ShellWordSpan word;
    bool inWord = false;
    const auto startWord = [&](qsizetype at) {
        if (!inWord)
            word.begin = at;
        inWord = true;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\'') {
            startWord(i);
            const qsizetype close = text.indexOf(u'\'', i + 1);
            const qsizetype end = close < 0 ? text.size() : close;
            word.word += text.mid(i + 1, end - i - 1);
            i = end;
        } else if (c == u'"') {
            startWord(i);
            for (++i; i < text.size() && text.at(i) != u'"'; ++i) {
                if (text.at(i) == u'\\' && i + 1 < text.size() &&
                    QStringView(u"\\\"$`").contains(text.at(i + 1)))
                    ++i;
                word.word += text.at(i);
            }
        } else if (c == u'\\') {
            startWord(i);
            if (i + 1 < text.size())
                word.word += text.at(++i);
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inWord) {
                word.end = i;
                words.append(word);
            }
            word = {};
            inWord = false;
        } else {
            startWord(i);
            word.word += c;
        }
    }
    if (inWord) {
        word.end = text.size();
        words.append(word);
    }
    return words;
}

QStringList splitShellWords(const QString &text)
{
    QStringList words;
    for (const ShellWordSpan &span : shellWordSpans(text))
        words.append(span.word);
    return words;
}

QString quoteShellWord(const QString &text)
{
    QString quoted = u"\""_s;
    for (const QChar c : text) {
        if (QStringView(u"\\\"$`").contains(c))
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

namespace {

Failure startFailure(const Command &command, const QProcess &process)
{
    const QFileInfo file(command.program);
    const int number = file.exists() && file.isFile() ? err::PermissionDenied : err::FileNotFound;
    return {number, command.program + u": "_s + process.errorString()};
}

// Keeps the end of the error output and passes it on to ours, where a terminal shows it.
void takeErrorOutput(QProcess &process, ProcessEnd &end, qint64 now)
{
    const QByteArray chunk = process.readAllStandardError();
    if (chunk.isEmpty())
        return;
    std::fwrite(chunk.constData(), 1, static_cast<size_t>(chunk.size()), stderr);
    end.lastErrorMs = now;
    end.errorTail.append(chunk);
    if (end.errorTail.size() > kErrorTailBytes)
        end.errorTail.remove(0, end.errorTail.size() - kErrorTailBytes);
}

// What the watcher of startWatched tells us: written whole, in one write to a pipe.
struct WatchReport {
    enum Kind : int { NotStarted, Ended, Running };
    Kind kind = Running;
    int value = 0;  // errno for NotStarted, the wait status for Ended
};

qint64 monotonicMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

void sendReport(int fd, WatchReport::Kind kind, int value)
{
    const WatchReport report{kind, value};
    [[maybe_unused]] const ssize_t written = ::write(fd, &report, sizeof report);
}

// The watcher: a child of ours that starts the program as its own child and waits for it a
// while. When it ends, the program, still running or not, is nobody's child but init's. After
// the fork of a threaded program only async-signal-safe calls are allowed here.
[[noreturn]] void watch(char *const *argv, const char *folder, int nullFd, int errorsFd, int reportFd,
                        int watchMs)
{
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigaction(SIGCHLD, &byDefault, nullptr);
    const pid_t program = ::fork();
    if (program == 0) {
        ::setsid();
        ::sigaction(SIGPIPE, &byDefault, nullptr);
        sigset_t none;
        ::sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::dup2(nullFd, STDIN_FILENO);
        ::dup2(nullFd, STDOUT_FILENO);
        ::dup2(errorsFd, STDERR_FILENO);
        if (folder[0] == '\0' || ::chdir(folder) == 0)
            ::execv(argv[0], argv);
        sendReport(reportFd, WatchReport::NotStarted, errno);
        ::_exit(127);
    }
    if (program < 0) {
        sendReport(reportFd, WatchReport::NotStarted, errno);
        ::_exit(0);
    }
    const qint64 start = monotonicMs();
    for (;;) {
        int status = 0;
        const pid_t waited = ::waitpid(program, &status, WNOHANG);
        if (waited == program) {
            sendReport(reportFd, WatchReport::Ended, status);
            ::_exit(0);
        }
        if ((waited < 0 && errno != EINTR) || monotonicMs() - start >= watchMs) {
            sendReport(reportFd, WatchReport::Running, 0);
            ::_exit(0);
        }
        const timespec pause{0, 10'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

// The end of what was written to the error file, read without moving the offset that the
// program, and whatever it started, still write at.
QByteArray errorFileTail(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size <= 0)
        return {};
    const qint64 size = std::min<qint64>(st.st_size, kErrorTailBytes);
    QByteArray tail(size, Qt::Uninitialized);
    const ssize_t n = ::pread(fd, tail.data(), size_t(size), st.st_size - size);
    tail.truncate(n < 0 ? 0 : n);
    return tail;
}

void prepare(QProcess &process, const Command &command)
{
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setWorkingDirectory(command.workingFolder);
}

}  // namespace

QString lastLines(const QByteArray &output)
{
    constexpr qsizetype count = 12;
    const QStringList lines = QString::fromLocal8Bit(output).trimmed().split(u'\n');
    return lines.mid(std::max<qsizetype>(0, lines.size() - count)).join(u'\n');
}

Result<ProcessEnd> runAndWait(const Command &command, bool hidden, int pauseMs,
                              const std::function<void()> &pass, QEventLoop::ProcessEventsFlags events)
{
    QProcess process;
    prepare(process, command);
    if (hidden) {
        process.setStandardInputFile(QProcess::nullDevice());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
    } else {
        process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        process.setInputChannelMode(QProcess::ForwardedInputChannel);
    }
    QElapsedTimer clock;
    clock.start();
    process.start();
    if (!process.waitForStarted(-1))
        return startFailure(command, process);
    ProcessEnd end;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::readyReadStandardError, &loop,
                     [&] { takeErrorOutput(process, end, clock.elapsed()); });
    QTimer passes;
    QObject::connect(&passes, &QTimer::timeout, &loop, [&] { pass(); });
    passes.start(pauseMs);
    if (process.state() != QProcess::NotRunning)
        loop.exec(events);
    passes.stop();
    if (!hidden)
        takeErrorOutput(process, end, clock.elapsed());
    pass();
    end.exitCode = process.exitCode();
    end.crashed = process.exitStatus() == QProcess::CrashExit;
    end.elapsedMs = clock.elapsed();
    return end;
}

Result<std::optional<ProcessEnd>> readOutput(const Command &command,
                                             const std::function<bool(QByteArrayView)> &salida)
{
    QProcess process;
    prepare(process, command);
    process.setStandardInputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start();
    if (!process.waitForStarted(-1))
        return startFailure(command, process);
    ProcessEnd end;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    const auto parar = [&] {
        process.kill();
        process.waitForFinished(-1);
    };
    for (;;) {
        const qint64 n = process.read(chunk.data(), chunk.size());
        if (n > 0) {
            if (!salida(QByteArrayView(chunk.constData(), n))) {
                parar();
                return std::optional<ProcessEnd>();
            }
            continue;
        }
        takeErrorOutput(process, end, clock.elapsed());
        if (process.state() == QProcess::NotRunning && process.bytesAvailable() == 0)
            break;
        // Either more output or the end: whichever comes first.
        if (!process.waitForReadyRead(100)) {
            if (process.state() == QProcess::NotRunning && process.bytesAvailable() == 0)
                break;
            if (!salida(QByteArrayView())) {
                parar();
                return std::optional<ProcessEnd>();
            }
        }
    }
    takeErrorOutput(process, end, clock.elapsed());
    end.exitCode = process.exitCode();
    end.crashed = process.exitStatus() == QProcess::CrashExit;
    end.elapsedMs = clock.elapsed();
    return std::optional<ProcessEnd>(end);
}

Result<std::optional<ProcessEnd>> startWatched(const Command &command, int watchMs, int pauseMs,
                                               const std::function<void()> &pass)
{
    const QString path =
        command.program.contains(u'/') ? command.program : QStandardPaths::findExecutable(command.program);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return Failure{err::FileNotFound, command.program + u": no such program"_s};
    if (!file.isExecutable())
        return Failure{err::PermissionDenied, command.program + u": may not be run"_s};

    // Everything the children use is made before the fork.
    QList<QByteArray> words{QFile::encodeName(path)};
    for (const QString &argument : command.arguments)
        words.append(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const QByteArray folder = QFile::encodeName(command.workingFolder);
    const int nullFd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    // The error output goes to a file in memory rather than a pipe: a program let go must not
    // die of a broken pipe when it writes there after we stopped reading.
    const int errorsFd = ::memfd_create("kavelinto-errors", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    int report[2] = {-1, -1};
    const bool ready = nullFd >= 0 && errorsFd >= 0 && ::pipe2(report, O_CLOEXEC) == 0;
    const int setUpErrno = errno;
    const auto closeAll = [&] {
        for (const int fd : {nullFd, errorsFd, report[0], report[1]}) {
            if (fd >= 0)
                ::close(fd);
        }
    };
    if (!ready) {
        closeAll();
        return failureFromErrno(setUpErrno, command.program);
    }

    QElapsedTimer clock;
    clock.start();
    const pid_t watcher = ::fork();
    if (watcher == 0)
        watch(argv.data(), folder.constData(), nullFd, errorsFd, report[1], watchMs);
    const int forkErrno = errno;
    ::close(report[1]);
    report[1] = -1;
    if (watcher < 0) {
        closeAll();
        return failureFromErrno(forkErrno, command.program);
    }

    std::optional<WatchReport> notStarted;
    std::optional<WatchReport> ended;
    for (;;) {
        pollfd readable{report[0], POLLIN, 0};
        if (::poll(&readable, 1, pauseMs) > 0) {
            WatchReport r;
            const ssize_t n = ::read(report[0], &r, sizeof r);
            if (n == sizeof r) {
                (r.kind == WatchReport::NotStarted ? notStarted : ended) = r;
                continue;
            }
            // The end of the pipe: the watcher has gone.
            if (n == 0 || (n < 0 && errno != EINTR))
                break;
        }
        if (pass)
            pass();
    }
    while (::waitpid(watcher, nullptr, 0) < 0 && errno == EINTR) {
    }

    // Whatever still writes there from now on is refused, rather than kept in memory unread.
    const auto letGo = [&] {
        [[maybe_unused]] const int emptied = ::ftruncate(errorsFd, 0);
        ::fcntl(errorsFd, F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SEAL);
        closeAll();
    };
    if (notStarted) {
        letGo();
        const int number = notStarted->value == EACCES || notStarted->value == ENOEXEC ? err::PermissionDenied
                                                                                       : err::FileNotFound;
        return Failure{number,
                       command.program + u": "_s + QString::fromLocal8Bit(std::strerror(notStarted->value))};
    }
    if (!ended || ended->kind != WatchReport::Ended) {
        letGo();
        return std::optional<ProcessEnd>();
    }
    ProcessEnd end;
    end.crashed = WIFSIGNALED(ended->value);
    end.exitCode = WIFEXITED(ended->value) ? WEXITSTATUS(ended->value) : 0;
    end.elapsedMs = clock.elapsed();
    end.errorTail = errorFileTail(errorsFd);
    // Not followed pass by pass: no later than its end.
    if (!end.errorTail.isEmpty())
        end.lastErrorMs = end.elapsedMs;
    letGo();
    return std::optional<ProcessEnd>(std::move(end));
}

}  // namespace kv
