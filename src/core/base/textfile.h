#pragma once

#include "core/base/failure.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kv {

// The separator between a folder and a name. Folder values of the catalogue end with it and
// names are appended to them directly.
inline constexpr QChar kSep = u'/';

// Decodes a data file: UTF-8 when the bytes are valid UTF-8, Windows-1252 otherwise, so that
// files written by the Windows version of the program still load.
[[nodiscard]] QString decodeText(const QByteArray &bytes);

// Splits text into lines. A line ends at LF, at CR LF, or at a lone CR (old Mac files); the
// CRs before an LF all belong to the line end, so no value keeps a CR. A final line end does
// not start another line. Empty text has no lines.
[[nodiscard]] QStringList splitLines(const QString &text);

// The first `maxBytes` bytes of an ordinary file (all of a shorter one). A pipe, device or
// folder named like the file fails at once instead of blocking.
[[nodiscard]] Result<QByteArray> readFileStart(const QString &path, qsizetype maxBytes);

// Reads a whole text file as lines, each decoded on its own as decodeText does: a file
// edited by hand may mix a Windows-1252 line into UTF-8 ones, and one such line must not
// turn the others into mojibake at the next rewrite. A missing file fails with
// err::FileNotFound.
[[nodiscard]] Result<QStringList> readTextLines(const QString &path);

// The text with every control character (line breaks, tabs, escapes) replaced by a blank. Every
// writer applies it to the values typed now, never to the lines it copies: a TAB that the user
// put in a file by hand stays where it is.
[[nodiscard]] QString withoutControls(QString line);

// Every line of the file, each ended by CR LF, encoded as UTF-8, as it is; a CR or LF inside a
// line, which no line read from a file holds, becomes a blank rather than split it.
[[nodiscard]] QByteArray encodeLines(const QStringList &lines);

// Replaces the file with these lines without a moment when the file is missing: the new
// contents go to "Kaveli.tmp" beside the file (beside its target when it is a symbolic
// link), are flushed to disk and renamed over it. On failure the old file is untouched and
// no scratch file remains. A file whose owner may not write it is left alone (err 70).
[[nodiscard]] Status rewriteTextFile(const QString &path, const QStringList &lines);
// The same with the file's bytes as they are, for a writer that encodes its own lines.
[[nodiscard]] Status rewriteFile(const QString &path, const QByteArray &contents);

// The comma-separated fields of one line, as every data-file reader takes them: blanks
// before a field are skipped; a field that begins with a double quote runs to the next
// double quote (the rest up to the comma is dropped); any other field runs to the next comma
// and loses its trailing blanks; the line end ends the last field. An empty line is one
// empty field.
[[nodiscard]] QStringList splitFields(const QString &line);

}  // namespace kv
