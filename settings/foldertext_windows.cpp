/*
 * Converts the folder between UTF-8 and the ANSI code page by way of UTF-16, falling back to the
 * unchanged UTF-8 text when a character would be lost.
 */
#include "fileio/widepath_windows.h"
#include "foldertext.h"

#include <algorithm>
#include <windows.h>

namespace orbanex {

std::string FolderForSettings(const std::string& folder)
{
    const std::wstring wide = WideText(folder);
    if (wide.empty())
        return folder;
    const int size = static_cast<int>(wide.size());
    BOOL lost = FALSE;
    // This call only measures. Given an explicit size, it counts no terminating null, so length is
    // exactly the bytes ansi needs.
    const int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size,
                                             nullptr, 0, nullptr, &lost);
    if (length <= 0 || lost)
        return folder;
    std::string ansi(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, ansi.data(), length,
                          nullptr, &lost);
    // A character the code page only resembles would name another folder.
    return lost ? folder : ansi;
}

std::string FolderFromSettings(const std::string& line)
{
    if (line.empty())
        return line;
    const int size = static_cast<int>(line.size());
    // With MB_ERR_INVALID_CHARS malformed UTF-8 gives 0, so only such a line goes on to the ANSI
    // code page; plain ASCII returns here.
    if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, line.data(), size, nullptr, 0) > 0)
        return line;
    const int length = ::MultiByteToWideChar(CP_ACP, 0, line.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, line.data(), size, wide.data(), length);
    return Utf8Of(wide);
}

} // namespace orbanex
