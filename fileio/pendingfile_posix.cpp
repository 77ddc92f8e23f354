#include "fileerror.h"
#include "pendingfile.h"
#include "placechecker.h"
#include "temporaryname.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orbanex {

namespace {

// Unnamed files are a per-file-system feature; these are the answers of one that lacks it.
bool UnnamedFilesUnsupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// An unnamed file is given a name through its /proc entry, which a chroot or a minimal container
// may lack.
std::string ProcPathOf(const FileHandle& file)
{
    return "/proc/self/fd/" + std::to_string(file.Handle());
}

// Calls tryName with fresh random names in the folder until one is free, and returns that one.
template <typename TryName> std::string TakeFreeName(const std::string& folder, TryName tryName)
{
    for (;;) {
        std::string candidate = RandomTemporaryPath(folder);
        if (tryName(candidate))
            return candidate;
        if (errno != EEXIST)
            ThrowLastFileError();
    }
}

// rename() that fails with EEXIST rather than replace. File systems without RENAME_NOREPLACE get
// a hard link, which refuses an existing name just as well.
bool RenameKeepingExisting(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (errno != EINVAL && errno != ENOSYS)
        ThrowLastFileError();
    if (::link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST)
            return false;
        ThrowLastFileError();
    }
    ::unlink(from.c_str());
    return true;
}

// An unnamed file in the folder, or nothing where the folder's file system has none.
std::optional<FileHandle> CreateUnnamed(const std::string& folder, unsigned permissions)
{
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, permissions);
    if (fd < 0) {
        if (UnnamedFilesUnsupported(errno))
            return std::nullopt;
        ThrowLastFileError();
    }
    return FileHandle(fd);
}

// A new file under a free temporary name in the folder; returns that name.
std::string CreateUnderTemporaryName(const std::string& folder, unsigned permissions,
                                     FileHandle& file)
{
    return TakeFreeName(folder, [&file, permissions](const std::string& candidate) {
        const int fd =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (fd >= 0)
            file = FileHandle(fd);
        return fd >= 0;
    });
}

std::string LinkUnderTemporaryName(const FileHandle& file, const std::string& folder)
{
    const std::string self = ProcPathOf(file);
    return TakeFreeName(folder, [&self](const std::string& candidate) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) ==
               0;
    });
}

// Gives an unnamed file the final name and closes it; false when something stands there.
bool LinkUnderFinalName(FileHandle& file, const std::string& finalPath)
{
    if (::linkat(AT_FDCWD, ProcPathOf(file).c_str(), AT_FDCWD, finalPath.c_str(),
                 AT_SYMLINK_FOLLOW) != 0) {
        if (errno != EEXIST)
            ThrowLastFileError();
        return false;
    }
    try {
        file.Close();
    } catch (const FileError&) {
        // The name was free a moment ago, so what stands there is this incomplete file.
        ::unlink(finalPath.c_str());
        throw;
    }
    return true;
}

} // namespace

void PendingFile::Create(unsigned permissions, PlaceChecker& places, Naming naming)
{
    places.Check(finalPath_);
    // Found out now, not after the whole copy: a file that cannot be named is made under a
    // temporary name from the start.
    if (naming == Naming::UnnamedWherePossible && places.UnnamedFilesCanBeNamed()) {
        if (auto unnamed = CreateUnnamed(folder_, permissions)) {
            file_ = std::move(*unnamed);
            return;
        }
    }
    tempPath_ = CreateUnderTemporaryName(folder_, permissions, file_);
}

PendingFile::~PendingFile()
{
    if (!tempPath_.empty())
        ::unlink(tempPath_.c_str());
}

bool PendingFile::Commit(Placing placing)
{
    // An unnamed file is linked straight to a free final name, complete in one step. Otherwise it
    // first gets a temporary name, so that it takes the final one in a single rename, replacing
    // or not.
    if (tempPath_.empty()) {
        if (LinkUnderFinalName(file_, finalPath_))
            return true;
        if (placing == Placing::KeepExisting) {
            file_.Close();
            return false;
        }
        tempPath_ = LinkUnderTemporaryName(file_, folder_);
    }
    file_.Close();
    if (placing == Placing::KeepExisting) {
        if (!RenameKeepingExisting(tempPath_, finalPath_)) {
            ::unlink(tempPath_.c_str());
            tempPath_.clear();
            return false;
        }
    } else if (::rename(tempPath_.c_str(), finalPath_.c_str()) != 0) {
        ThrowLastFileError();
    }
    tempPath_.clear();
    return true;
}

} // namespace orbanex
