/*
 * Splits and joins paths as text alone, without asking the system what stands there. RootLength
 * measures the part that must stay whole, and FolderOf and NameOf both cut at the last separator
 * beyond it, so that they agree on where the name starts.
 */
#include "paths.h"

#include <string_view>

namespace orbanex {

namespace {

bool IsSeparator(char c)
{
    return std::string_view(kPathSeparators).find(c) != std::string_view::npos;
}

#ifdef _WIN32
bool IsDriveAt(const std::string& path, std::size_t at)
{
    return path.size() >= at + 2 && path[at + 1] == ':' &&
           ((path[at] >= 'A' && path[at] <= 'Z') || (path[at] >= 'a' && path[at] <= 'z'));
}

// The end of the share in "\\server\share\...": after the separator that follows it.
std::size_t AfterShare(const std::string& path, std::size_t server)
{
    // In "\\srv\share\x" the server starts at 2 and the separators stand at 5 and 11, so the root
    // is 12 long. A path that ends before the second separator is all root.
    std::size_t at = path.find_first_of(kPathSeparators, server);
    if (at == std::string::npos)
        return path.size();
    at = path.find_first_of(kPathSeparators, at + 1);
    return at == std::string::npos ? path.size() : at + 1;
}
#endif

} // namespace

std::size_t RootLength(const std::string& path)
{
#ifdef _WIN32
    // "\\?\C:\", "\\?\UNC\server\share\", "\\.\device", "\\server\share\".
    if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) &&
        (path[2] == '?' || path[2] == '.') && IsSeparator(path[3])) {
        // In "\\?\C:\x" the drive letter is at 4 and the separator at 6, giving 7; "\\?\C:" gives
        // 6.
        if (IsDriveAt(path, 4))
            return path.size() > 6 && IsSeparator(path[6]) ? 7 : 6;
        // The server's name starts at 8, after "\\?\UNC\".
        if (path.compare(4, 4, "UNC\\") == 0)
            return AfterShare(path, 8);
        return AfterShare(path, 4);
    }
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]))
        return AfterShare(path, 2);
    // "C:\" is a drive's root; "C:" alone is the drive's current folder.
    if (IsDriveAt(path, 0))
        return path.size() > 2 && IsSeparator(path[2]) ? 3 : 2;
#endif
    return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t root = RootLength(path);
    const auto slash = path.find_last_of(kPathSeparators);
    // A last separator inside the root is not one to cut at: "/x" gives "/", while "a/b" gives
    // "a".
    if (slash == std::string::npos || slash < root)
        return root == 0 ? "." : path.substr(0, root);
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t root = RootLength(path);
    const auto slash = path.find_last_of(kPathSeparators);
    // The name starts after the root at the earliest: "D:x" gives "x". A path ending with a
    // separator gives an empty name.
    const std::size_t start = slash == std::string::npos || slash < root ? root : slash + 1;
    return path.substr(start);
}

std::string WithSeparator(const std::string& folder)
{
    // A drive's current folder, "D:", takes a name as it is: "D:x".
    const bool currentOfDrive = folder.size() == 2 && RootLength(folder) == 2;
    // The empty test comes first because back() needs at least one character.
    if (folder.empty() || IsSeparator(folder.back()) || currentOfDrive)
        return folder;
    return folder + kPathSeparator;
}

} // namespace orbanex
