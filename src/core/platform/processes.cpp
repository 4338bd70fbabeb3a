#include "core/platform/processes.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace kv {

QStringList splitShellWords(const QString &text)
{
    QStringList words;
    QString word;
    bool inWord = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\'') {
            const qsizetype close = text.indexOf(u'\'', i + 1);
            const qsizetype end = close < 0 ? text.size() : close;
            word += text.mid(i + 1, end - i - 1);
            inWord = true;
            i = end;
        } else if (c == u'"') {
            inWord = true;
            for (++i; i < text.size() && text.at(i) != u'"'; ++i) {
                if (text.at(i) == u'\\' && i + 1 < text.size() &&
                    QStringView(u"\\\"$`").contains(text.at(i + 1)))
                    ++i;
                word += text.at(i);
            }
        } else if (c == u'\\') {
            if (i + 1 < text.size())
                word += text.at(++i);
            inWord = true;
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.append(word);
    return words;
}

namespace {

Failure startFailure(const Command &command, const QProcess &process)
{
    const QFileInfo file(command.program);
    const int number = file.exists() && file.isFile() ? err::PermissionDenied : err::FileNotFound;
    return {number, command.program + u": "_s + process.errorString()};
}

// Keeps the end of the error output and passes it on to ours, where a terminal shows it.
void takeErrorOutput(QProcess &process, QByteArray &tail)
{
    const QByteArray chunk = process.readAllStandardError();
    if (chunk.isEmpty())
        return;
    std::fwrite(chunk.constData(), 1, static_cast<size_t>(chunk.size()), stderr);
    tail.append(chunk);
    if (tail.size() > kErrorTailBytes)
        tail.remove(0, tail.size() - kErrorTailBytes);
}

}  // namespace

Result<ProcessEnd> runAndWait(const Command &command, bool hidden, int pauseMs,
                              const std::function<void()> &pass)
{
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setWorkingDirectory(command.workingFolder);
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
    bool finished = false;
    while (!finished) {
        finished = process.waitForFinished(pauseMs) || process.state() == QProcess::NotRunning;
        if (!hidden)
            takeErrorOutput(process, end.errorTail);
        pass();
    }
    end.exitCode = process.exitCode();
    end.crashed = process.exitStatus() == QProcess::CrashExit;
    end.elapsedMs = clock.elapsed();
    return end;
}

}  // namespace kv
