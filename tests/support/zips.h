#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One entry of a zip archive made by a test: a file with its data, a folder (name ending in
// "/"), or a link (`link` is its target).
struct ZipEntry {
    QString name;
    QByteArray data;
    QString link;
};

// Writes a zip archive; with a password every file entry is encrypted.
void writeZip(const QString &path, const QList<ZipEntry> &entries, const QByteArray &password = {});
// Writes a 7z archive.
void write7z(const QString &path, const QList<ZipEntry> &entries);
