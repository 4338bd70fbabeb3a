#include "core/base/failure.h"

#include <cerrno>
#include <cstring>

namespace kv {

int failureNumberForErrno(int errnoValue)
{
    switch (errnoValue) {
    case ENOENT:
    case ENOTDIR:
        return err::FileNotFound;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return err::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return err::PermissionDenied;
    case EISDIR:
        return err::PathAccess;
    default:
        return err::DeviceIo;
    }
}

Failure failureFromErrno(int errnoValue, const QString &what)
{
    return {failureNumberForErrno(errnoValue),
            what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errnoValue))};
}

}  // namespace kv
