/*
 * Turns errno values into FileError: related causes share one short message, and strerror's text
 * goes along as the system's words. Values without a message of their own show their number.
 */
#include "fileerror.h"

#include <cerrno>
#include <cstring>

namespace orbanex {

namespace {

std::string MessageFor(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return "File access denied";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return "Disk full";
    default:
        return "I/O error " + std::to_string(error);
    }
}

} // namespace

FileError FileError::FromErrno(int error)
{
    return FileError(MessageFor(error), std::strerror(error));
}

void ThrowLastFileError()
{
    // Call this straight after the failure, since another library call may overwrite errno.
    throw FileError::FromErrno(errno);
}

} // namespace orbanex
