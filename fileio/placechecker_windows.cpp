#include "fileerror.h"
#include "paths.h"
#include "placechecker.h"
#include "widepath_windows.h"

#include <windows.h>

namespace orbanex {

namespace {

// The longest name NTFS, FAT and exFAT take, in UTF-16 units.
constexpr std::size_t kLongestName = 255;

// Windows has no cheap look at whether a folder may be written to (its access lists decide at
// creation): a hidden file is made there, and goes when its handle closes.
void CheckWritable(const std::string& folder)
{
    const std::string probe =
        WithSeparator(folder) + ".orbanex-probe-" + std::to_string(::GetCurrentProcessId());
    const HANDLE handle =
        ::CreateFileW(WidePath(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        if (::GetLastError() != ERROR_FILE_EXISTS)
            ThrowLastWindowsError();
        return;
    }
    ::CloseHandle(handle);
}

// A file another program holds open without letting it be deleted cannot be replaced either.
bool HeldOpenElsewhere(const std::wstring& path)
{
    const HANDLE handle =
        ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_SHARING_VIOLATION;
    ::CloseHandle(handle);
    return false;
}

} // namespace

// A folder standing at the name, a read-only file there or one held open elsewhere is found here,
// before the copy rather than at its end.
bool PlaceChecker::Check(const std::string& path)
{
    if (const auto known = fitPaths_.find(path); known != fitPaths_.end())
        return known->second;
    const std::string folder = FolderOf(path);
    if (longestNameIn_.find(folder) == longestNameIn_.end()) {
        const DWORD attributes = ::GetFileAttributesW(WidePath(folder).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            ThrowLastWindowsError();
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            throw FileError::FromWindowsError(ERROR_PATH_NOT_FOUND);
        CheckWritable(folder);
        longestNameIn_.emplace(folder, static_cast<long>(kLongestName));
    }
    if (WideText(NameOf(path)).size() > kLongestName)
        throw FileError::FromWindowsError(ERROR_FILENAME_EXCED_RANGE);
    const std::wstring wide = WidePath(path);
    const DWORD standing = ::GetFileAttributesW(wide.c_str());
    const bool stands = standing != INVALID_FILE_ATTRIBUTES;
    if (stands && ((standing & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) ||
                   HeldOpenElsewhere(wide)))
        throw FileError::FromWindowsError(ERROR_ACCESS_DENIED);
    fitPaths_.emplace(path, stands);
    return stands;
}

} // namespace orbanex
