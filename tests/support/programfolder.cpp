/*
 * Gives each test its own temporary program folder and reads and writes files there the way the
 * program keeps them, each line ended by CR LF. valoresSeccion picks one settings section's values
 * out of such lines.
 */
#include "support/programfolder.h"

#include <QFile>

#include <gtest/gtest.h>

ProgramFolder::ProgramFolder()
{
    EXPECT_TRUE(dir_.isValid());
}

QByteArray crlf(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines)
        out += line.toUtf8() + "\r\n";
    return out;
}

void ProgramFolder::write(const QString &name, const QStringList &lines) const
{
    writeBytes(name, crlf(lines));
}

void ProgramFolder::writeBytes(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    // A failed ASSERT returns from this function at once and ends the test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray ProgramFolder::bytes(const QString &name) const
{
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QStringList ProgramFolder::lines(const QString &name) const
{
    QString text = QString::fromUtf8(bytes(name));
    // A final CR LF leaves an empty last piece, which is dropped; a missing file splits into one
    // empty piece and gives an empty list.
    QStringList out = text.split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

bool ProgramFolder::exists(const QString &name) const
{
    return QFile::exists(file(name));
}

QStringList valoresSeccion(const QStringList &lines, const QString &marcador)
{
    QStringList valores;
    qsizetype i = 0;
    // Skips to the first line starting with the marker and then takes the lines starting with '-'
    // after it; without the marker, nothing is returned.
    while (i < lines.size() && !lines.at(i).startsWith(marcador))
        ++i;
    for (++i; i < lines.size() && lines.at(i).startsWith(u'-'); ++i)
        valores.append(lines.at(i));
    return valores;
}
