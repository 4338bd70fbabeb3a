#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

// A program folder of its own for one test, in a temporary directory.
class ProgramFolder {
public:
    ProgramFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString &name) const { return dir_.filePath(name); }

    // Writes the lines with CR LF after each, as the program's files are.
    void write(const QString &name, const QStringList &lines) const;
    void writeBytes(const QString &name, const QByteArray &bytes) const;
    QByteArray bytes(const QString &name) const;
    QStringList lines(const QString &name) const;
    bool exists(const QString &name) const;

private:
    QTemporaryDir dir_;
};

// Test failures show texts as text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// The value lines of the settings section whose heading begins with `marcador` ("'U" for the last
// selection, "'S" save it, "'E" the editor, "'M" the end-of-session word, "'A" the language file,
// "'F" the filters): the settings addressed by name rather than by line number.
QStringList valoresSeccion(const QStringList &lines, const QString &marcador);

// The bytes of lines each ended by CR LF.
QByteArray crlf(const QStringList &lines);
