#include "core/platform/processes.h"

#include <QProcess>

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

Status runAndWait(const Command &command, bool hidden, int pauseMs, const std::function<void()> &pass)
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
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.setInputChannelMode(QProcess::ForwardedInputChannel);
    }
    process.start();
    if (!process.waitForStarted(-1))
        return Failure{err::FileNotFound, command.program + u": "_s + process.errorString()};
    bool finished = false;
    while (!finished) {
        finished = process.waitForFinished(pauseMs) || process.state() == QProcess::NotRunning;
        pass();
    }
    return Status::success();
}

}  // namespace kv
