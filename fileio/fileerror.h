#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace orbanex {

// A failed file operation. The message names the cause in the words the user sees in the
// error box: "File not found", "Disk full", "I/O error 5", ...
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& message, std::string systemWords = {})
        : std::runtime_error(message)
        , systemWords_(std::move(systemWords))
    {
    }

    // The error for an errno value left by a failed C library call.
    static FileError FromErrno(int error);
#ifdef _WIN32
    // The error for a code left by a failed Windows call (GetLastError).
    static FileError FromWindowsError(unsigned long error);
#endif

    // The system's own words for the cause, empty when none: a command line adds them.
    const std::string& SystemWords() const
    {
        return systemWords_;
    }

    static FileError ReadBeyondEnd()
    {
        return FileError("Read beyond end of file");
    }

private:
    std::string systemWords_;
};

// A path that names a folder, device, FIFO, socket or the like where an ordinary file is needed.
class NotARegularFile : public std::runtime_error {
public:
    NotARegularFile()
        : std::runtime_error("not a regular file")
    {
    }
};

// Throws the error for the current errno.
[[noreturn]] void ThrowLastFileError();
#ifdef _WIN32
// Throws the error for the calling thread's last Windows error.
[[noreturn]] void ThrowLastWindowsError();
#endif

} // namespace orbanex
