#pragma once

#include <QString>
#include <QStringList>

namespace kv {

// The full path of an executable ordinary file called `name` in the folders of `path` (a
// PATH value, ":"-separated, empty and relative parts skipped), then in `extra`; empty when
// there is none. A name holding a separator is never looked up.
[[nodiscard]] QString findProgram(const QString &name, const QString &path = qEnvironmentVariable("PATH"),
                                  const QStringList &extra = {QStringLiteral("/usr/games")});

// The folder of the running program, read where Qt's application object does not exist yet.
[[nodiscard]] QString ownFolder();

}  // namespace kv
