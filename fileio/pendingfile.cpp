#include "pendingfile.h"

#include "fileerror.h"
#include "paths.h"
#include "placechecker.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orbanex {

namespace {

// Short on purpose: the final name may already be as long as the file system allows. A taken
// name is only tried again, so the generator is seeded once per thread rather than asking the
// system for randomness every time (a thousand small crops would pay for it).
std::string RandomTemporaryPath(const std::string& folder)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
    std::string path = folder + "/.orbanex-";
    for (int i = 0; i < 8; ++i)
        path += kLetters[pick(random)];
    return path;
}

// Unnamed files are a per-file-system feature; these are the answers of one that lacks it.
bool UnnamedFilesUnsupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// An unnamed file is given a name through its /proc entry, which a chroot or a minimal container
// may lack.
std::string ProcPathOf(const FileHandle& file)
{
    return "/proc/self/fd/" + std::to_string(file.Fd());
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

} // namespace

PendingFile::PendingFile(std::string finalPath, mode_t permissions, Naming naming)
    : finalPath_(std::move(finalPath))
    , folder_(FolderOf(finalPath_))
{
    PlaceChecker().Check(finalPath_);
    if (naming == Naming::UnnamedWherePossible && CreateUnnamed(permissions))
        return;
    CreateUnderTemporaryName(permissions);
}

PendingFile::~PendingFile()
{
    if (!tempPath_.empty())
        ::unlink(tempPath_.c_str());
}

bool PendingFile::CreateUnnamed(mode_t permissions)
{
    const int fd = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, permissions);
    if (fd < 0) {
        if (UnnamedFilesUnsupported(errno))
            return false;
        ThrowLastFileError();
    }
    FileHandle file(fd);
    // Found out now, not after the whole copy: without its /proc entry it can never be named.
    if (::access(ProcPathOf(file).c_str(), F_OK) != 0)
        return false;
    file_ = std::move(file);
    return true;
}

void PendingFile::CreateUnderTemporaryName(mode_t permissions)
{
    tempPath_ = TakeFreeName(folder_, [this, permissions](const std::string& candidate) {
        const int fd =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
        if (fd >= 0)
            file_ = FileHandle(fd);
        return fd >= 0;
    });
}

void PendingFile::LinkUnderTemporaryName()
{
    const std::string self = ProcPathOf(file_);
    tempPath_ = TakeFreeName(folder_, [&self](const std::string& candidate) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) ==
               0;
    });
}

bool PendingFile::LinkUnderFinalName()
{
    if (::linkat(AT_FDCWD, ProcPathOf(file_).c_str(), AT_FDCWD, finalPath_.c_str(),
                 AT_SYMLINK_FOLLOW) == 0) {
        try {
            file_.Close();
        } catch (const FileError&) {
            // The name was free a moment ago, so what stands there is this incomplete file.
            ::unlink(finalPath_.c_str());
            throw;
        }
        return true;
    }
    if (errno != EEXIST)
        ThrowLastFileError();
    return false;
}

bool PendingFile::Commit(Placing placing)
{
    // An unnamed file is linked straight to a free final name, complete in one step. Otherwise it
    // first gets a temporary name, so that it takes the final one in a single rename, replacing
    // or not.
    if (tempPath_.empty()) {
        if (LinkUnderFinalName())
            return true;
        if (placing == Placing::KeepExisting) {
            file_.Close();
            return false;
        }
        LinkUnderTemporaryName();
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
