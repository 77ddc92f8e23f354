#include "widepath_windows.h"

#include "fileerror.h"

#include <windows.h>

namespace orbanex {

namespace {

// Paths this long need the \\?\ form on a Windows that does not take long paths for the program
// (the longest folder CreateDirectory takes, leaving room for an 8.3 name).
constexpr std::size_t kLongestPlainPath = MAX_PATH - 12;

} // namespace

std::wstring WideText(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                           static_cast<int>(utf8.size()), nullptr, 0);
    if (size <= 0)
        throw FileError::FromWindowsError(ERROR_INVALID_NAME);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                          wide.data(), size);
    return wide;
}

std::wstring WidePath(const std::string& utf8)
{
    const std::wstring given = WideText(utf8);
    if (given.empty())
        return given;
    DWORD size = ::GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    std::wstring full(size, L'\0');
    size = ::GetFullPathNameW(given.c_str(), size, full.data(), nullptr);
    if (size == 0 || size >= full.size())
        throw FileError::FromWindowsError(ERROR_INVALID_NAME);
    full.resize(size);
    // \\.\Z:\ names the same file as \\?\Z:\, the form every call takes, a handle's rename
    // included (which would make the first \??\UNC\.\Z:\, no path at all).
    if (full.size() >= 7 && full.rfind(L"\\\\.\\", 0) == 0 && full[5] == L':' && full[6] == L'\\')
        return L"\\\\?\\" + full.substr(4);
    if (full.size() < kLongestPlainPath || full.rfind(L"\\\\?\\", 0) == 0 ||
        full.rfind(L"\\\\.\\", 0) == 0)
        return full;
    if (full.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::string Utf8Of(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                          nullptr, nullptr);
    return utf8;
}

} // namespace orbanex
