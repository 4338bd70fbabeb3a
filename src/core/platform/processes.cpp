#include "core/platform/processes.h"

#include <QProcess>

using namespace Qt::StringLiterals;

namespace kv {

QStringList dividirComoShell(const QString &texto)
{
    QStringList words;
    QString word;
    bool inWord = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c == u'\'') {
            const qsizetype close = texto.indexOf(u'\'', i + 1);
            const qsizetype end = close < 0 ? texto.size() : close;
            word += texto.mid(i + 1, end - i - 1);
            inWord = true;
            i = end;
        } else if (c == u'"') {
            inWord = true;
            for (++i; i < texto.size() && texto.at(i) != u'"'; ++i) {
                if (texto.at(i) == u'\\' && i + 1 < texto.size() &&
                    QStringView(u"\\\"$`").contains(texto.at(i + 1)))
                    ++i;
                word += texto.at(i);
            }
        } else if (c == u'\\') {
            if (i + 1 < texto.size())
                word += texto.at(++i);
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

Status ejecutarYEsperar(const Programa &programa, bool oculto, int pausaMs,
                        const std::function<void()> &pasada)
{
    QProcess proceso;
    proceso.setProgram(programa.ejecutable);
    proceso.setArguments(programa.argumentos);
    if (oculto) {
        proceso.setStandardInputFile(QProcess::nullDevice());
        proceso.setStandardOutputFile(QProcess::nullDevice());
        proceso.setStandardErrorFile(QProcess::nullDevice());
    } else {
        proceso.setProcessChannelMode(QProcess::ForwardedChannels);
        proceso.setInputChannelMode(QProcess::ForwardedInputChannel);
    }
    proceso.start();
    if (!proceso.waitForStarted(-1))
        return Failure{err::FileNotFound, programa.ejecutable + u": "_s + proceso.errorString()};
    bool terminado = false;
    while (!terminado) {
        terminado = proceso.waitForFinished(pausaMs) || proceso.state() == QProcess::NotRunning;
        pasada();
    }
    return Status::success();
}

}  // namespace kv
