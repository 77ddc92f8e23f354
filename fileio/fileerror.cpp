#include "fileerror.h"

#include <cerrno>

namespace orbanex {

FileError FileError::FromErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return FileError("File not found");
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return FileError("Invalid filename");
    case EMFILE:
    case ENFILE:
        return FileError("Too many open files");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return FileError("File access denied");
    case ENOSPC:
    case EDQUOT:
        return FileError("Disk full");
    default:
        return FileError("I/O error " + std::to_string(error));
    }
}

void ThrowLastFileError()
{
    throw FileError::FromErrno(errno);
}

} // namespace orbanex
