#include "pendingfile.h"

#include "fileerror.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <stdio.h>
#include <unistd.h>
#include <utility>

namespace orbanex {

namespace {

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Short on purpose: the final name may already be as long as the file system allows.
std::string RandomTemporaryPath(const std::string& folder)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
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

} // namespace

PendingFile::PendingFile(std::string finalPath, Naming naming)
    : finalPath_(std::move(finalPath))
    , folder_(FolderOf(finalPath_))
{
    if (naming == Naming::UnnamedWherePossible) {
        const int fd = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            file_ = FileHandle(fd);
            return;
        }
        if (!UnnamedFilesUnsupported(errno))
            ThrowLastFileError();
    }
    CreateUnderTemporaryName();
}

PendingFile::~PendingFile()
{
    if (!tempPath_.empty())
        ::unlink(tempPath_.c_str());
}

void PendingFile::CreateUnderTemporaryName()
{
    tempPath_ = TakeFreeName(folder_, [this](const std::string& candidate) {
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            file_ = FileHandle(fd);
        return fd >= 0;
    });
}

void PendingFile::LinkUnderTemporaryName()
{
    const std::string self = "/proc/self/fd/" + std::to_string(file_.Fd());
    tempPath_ = TakeFreeName(folder_, [&self](const std::string& candidate) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) ==
               0;
    });
}

void PendingFile::Commit()
{
    // rename() replaces an existing file atomically, which linkat() cannot, so an unnamed file
    // first gets a temporary name.
    if (tempPath_.empty())
        LinkUnderTemporaryName();
    file_.Close();
    if (::rename(tempPath_.c_str(), finalPath_.c_str()) != 0)
        ThrowLastFileError();
    tempPath_.clear();
}

} // namespace orbanex
