#pragma once

#include <exception>
#include <string>

// The system's words for a file that is not there, as the command line gives them: strerror's on
// Linux, FormatMessage's on Windows as wine gives them.
#ifdef _WIN32
#define ORBANEX_NOT_FOUND_WORDS "File not found"
#else
#define ORBANEX_NOT_FOUND_WORDS "No such file or directory"
#endif

namespace orbanex::test {

// The message of what `action` throws, or "no error".
template <typename Action> std::string ErrorOf(Action&& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

} // namespace orbanex::test
