#include "core/platform/desktop.h"

#include <QProcess>

using namespace Qt::StringLiterals;

namespace kv {

Status openWithDesktop(const QString &target)
{
    QProcess opener;
    opener.setProgram(u"xdg-open"_s);
    opener.setArguments({target});
    opener.setStandardInputFile(QProcess::nullDevice());
    opener.setStandardOutputFile(QProcess::nullDevice());
    opener.setStandardErrorFile(QProcess::nullDevice());
    if (!opener.startDetached())
        return Failure{err::FileNotFound, u"cannot start xdg-open for "_s + target};
    return Status::success();
}

}  // namespace kv
