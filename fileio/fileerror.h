#pragma once

#include <stdexcept>
#include <string>

namespace orbanex {

// A failed file operation. The message names the cause in the words the user sees in the
// error box: "File not found", "Disk full", "I/O error 5", ...
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& message, int systemError = 0)
        : std::runtime_error(message)
        , systemError_(systemError)
    {
    }

    // The error for an errno value left by a failed system call.
    static FileError FromErrno(int error);

    // The errno behind the message, 0 when none: a command line adds the system's own words.
    int SystemError() const { return systemError_; }

    static FileError ReadBeyondEnd() { return FileError("Read beyond end of file"); }

private:
    int systemError_ = 0;
};

// Throws the error for the current errno.
[[noreturn]] void ThrowLastFileError();

} // namespace orbanex
