/*
 * Answers whether a file can be made at a path by asking the system, going from remembered paths
 * to the folder and then to the name itself. A path is remembered only after it passes, so one
 * that threw is looked at again.
 */
#include "fileerror.h"
#include "paths.h"
#include "placechecker.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbanex {

bool PlaceChecker::Check(const std::string& path)
{
    if (const auto known = fitPaths_.find(path); known != fitPaths_.end())
        return known->second;
    const std::string folder = FolderOf(path);
    auto known = longestNameIn_.find(folder);
    if (known == longestNameIn_.end()) {
        // AT_EACCESS asks for the effective user, the one that file creation is judged by.
        if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
            ThrowLastFileError();
        known = longestNameIn_.emplace(folder, ::pathconf(folder.c_str(), _PC_NAME_MAX)).first;
    }
    const long longestName = known->second;
    // pathconf gives -1 for no limit or a failure, and the length test is then skipped.
    if (longestName > 0 && NameOf(path).size() > static_cast<std::size_t>(longestName))
        throw FileError::FromErrno(ENAMETOOLONG);
    struct stat standing {};
    // lstat does not follow links: a link to a folder stands here but is no folder.
    const bool stands = ::lstat(path.c_str(), &standing) == 0;
    if (stands && S_ISDIR(standing.st_mode))
        throw FileError::FromErrno(EISDIR);
    fitPaths_.emplace(path, stands);
    return stands;
}

bool PlaceChecker::UnnamedFilesCanBeNamed()
{
    if (!unnamedFilesCanBeNamed_)
        unnamedFilesCanBeNamed_ = ::access("/proc/self/fd", F_OK) == 0;
    return *unnamedFilesCanBeNamed_;
}

} // namespace orbanex
