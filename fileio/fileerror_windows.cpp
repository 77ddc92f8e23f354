/*
 * Turns Windows error codes into FileError: a short message shared by related codes, with the
 * system's own description in UTF-8 beside it. ThrowLastWindowsError reads the thread's last
 * error, so it must run before another Windows call can replace it.
 */
#include "fileerror.h"
#include "widepath_windows.h"

#include <windows.h>

namespace orbanex {

namespace {

// The same words as for the errno values of Linux; the codes are those the first version of the
// program showed as "I/O error N".
std::string MessageFor(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_DRIVE:
        return "File not found";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
        return "Invalid filename";
    case ERROR_TOO_MANY_OPEN_FILES:
        return "Too many open files";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return "File access denied";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "Disk full";
    default:
        return "I/O error " + std::to_string(error);
    }
}

std::string SystemWordsFor(DWORD error)
{
    // The call allocates the buffer itself and stores its address in `text`, hence the cast and
    // the LocalFree below. IGNORE_INSERTS leaves placeholders such as %1 alone, as no arguments
    // are passed for them.
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring words(text ? text : L"", length);
    ::LocalFree(text);
    // System messages usually end in a full stop and a line break, which would break up a one-line
    // report: "Access is denied.\r\n" becomes "Access is denied".
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' ||
                              words.back() == L'.' || words.back() == L' '))
        words.pop_back();
    return words.empty() ? "error " + std::to_string(error) : Utf8Of(words);
}

} // namespace

FileError FileError::FromWindowsError(unsigned long error)
{
    return FileError(MessageFor(error), SystemWordsFor(error));
}

void ThrowLastWindowsError()
{
    throw FileError::FromWindowsError(::GetLastError());
}

} // namespace orbanex
