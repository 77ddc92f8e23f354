#include "paths.h"

namespace orbanex {

namespace {

// The root's separator is part of the folder: "/" on Linux, "C:\" on Windows.
bool IsRootSeparator(const std::string& path, std::size_t slash)
{
#ifdef _WIN32
    return slash == 0 || (slash == 2 && path[1] == ':');
#else
    (void)path;
    return slash == 0;
#endif
}

} // namespace

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of(kPathSeparators);
    if (slash == std::string::npos)
        return ".";
    if (IsRootSeparator(path, slash))
        return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.find_last_of(kPathSeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithSeparator(const std::string& folder)
{
    if (folder.empty() || std::string(kPathSeparators).find(folder.back()) != std::string::npos)
        return folder;
    return folder + kPathSeparator;
}

} // namespace orbanex
