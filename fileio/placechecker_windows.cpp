#include "fileerror.h"
#include "paths.h"
#include "placechecker.h"
#include "widepath_windows.h"

#include <windows.h>

namespace orbanex {

namespace {

// The longest name NTFS, FAT and exFAT take, in UTF-16 units.
constexpr std::size_t kLongestName = 255;

} // namespace

// Windows has no cheap look at whether a folder may be written to (its access lists decide at
// creation), so the folder is only found to exist.
void PlaceChecker::Check(const std::string& path)
{
    if (fitPaths_.contains(path))
        return;
    const std::string folder = FolderOf(path);
    if (longestNameIn_.find(folder) == longestNameIn_.end()) {
        const DWORD attributes = ::GetFileAttributesW(WidePath(folder).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            ThrowLastWindowsError();
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            throw FileError::FromWindowsError(ERROR_PATH_NOT_FOUND);
        longestNameIn_.emplace(folder, static_cast<long>(kLongestName));
    }
    if (WidePath(NameOf(path)).size() > kLongestName)
        throw FileError::FromWindowsError(ERROR_FILENAME_EXCED_RANGE);
    const DWORD standing = ::GetFileAttributesW(WidePath(path).c_str());
    if (standing != INVALID_FILE_ATTRIBUTES && (standing & FILE_ATTRIBUTE_DIRECTORY))
        throw FileError::FromWindowsError(ERROR_ACCESS_DENIED);
    fitPaths_.insert(path);
}

} // namespace orbanex
