/*
 * Answers questions about paths with POSIX calls, asked afresh on each call with nothing
 * remembered in between. The queries built on stat follow symbolic links and so speak of the
 * target, while SomethingStandsAt and the loop in ThroughLinks use lstat to see the link itself. A
 * failed query comes back as false, Nothing or an empty optional; listing a folder, making one and
 * naming the working one throw instead.
 */
#include "fileerror.h"
#include "folders.h"
#include "paths.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace orbanex {

namespace {

bool IsKind(mode_t mode, EntryKind kind)
{
    return kind == EntryKind::File ? S_ISREG(mode) : S_ISDIR(mode);
}

} // namespace

std::vector<std::string> ListFolder(const std::string& folder, EntryKind kind)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        ThrowLastFileError();
    std::vector<std::string> names;
    // readdir returns null both at the end and on failure, and only errno tells the two apart, so
    // it has to be zero before each call.
    errno = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (entry->d_name[0] == '.')
            continue;
        bool wanted = kind == EntryKind::File ? entry->d_type == DT_REG : entry->d_type == DT_DIR;
        // d_type describes the link rather than its target, and some file systems leave it
        // unknown; only such entries cost a further lookup.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info {};
            // The name is looked up within the open folder, and flags of 0 make fstatat follow the
            // link, so a dangling one fails here and is left out.
            wanted = ::fstatat(::dirfd(dir.get()), entry->d_name, &info, 0) == 0 &&
                     IsKind(info.st_mode, kind);
        }
        if (wanted)
            names.emplace_back(entry->d_name);
        // A failed fstatat leaves its error behind, which would pass for a failed readdir once the
        // folder ends.
        errno = 0;
    }
    if (errno != 0)
        ThrowLastFileError();
    return names;
}

bool PathExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

PathKind KindAt(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return PathKind::Nothing;
    if (S_ISREG(info.st_mode))
        return PathKind::Regular;
    if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode))
        return PathKind::Stream;
    return PathKind::Other;
}

std::string ThroughLinks(const std::string& path)
{
    // As many links as the system itself follows.
    constexpr int kMostLinks = 40;
    std::string through = path;
    for (int followed = 0; followed < kMostLinks; ++followed) {
        struct stat info {};
        if (::lstat(through.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        // KindAt follows the whole chain, so a chain ending in an ordinary file is resolved by
        // realpath in one go. Only a chain with nothing at its end is walked link by link, since
        // realpath would refuse it.
        const PathKind kind = KindAt(through);
        if (kind == PathKind::Regular) {
            std::unique_ptr<char, decltype(&std::free)> real(::realpath(through.c_str(), nullptr),
                                                             &std::free);
            return real ? std::string(real.get()) : path;
        }
        if (kind != PathKind::Nothing)
            return path;
        // One byte more than the link needs: readlink cuts a long target silently and adds no
        // terminator, so a full buffer may mean a cut one. A 5-byte target gets 6 bytes; a length
        // of 5 is accepted, 6 is not.
        std::string target(static_cast<std::size_t>(info.st_size) + 1, '\0');
        const ::ssize_t length = ::readlink(through.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
            return path;
        target.resize(static_cast<std::size_t>(length));
        // A relative target counts from the link's own folder: "b" read from "/a/l" gives "/a/b".
        through = target.front() == '/' ? target : FolderOf(through) + "/" + target;
    }
    const PathKind kind = KindAt(through);
    return kind == PathKind::Nothing || kind == PathKind::Regular ? through : path;
}

bool SomethingStandsAt(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

bool FolderExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<FileIdentity> IdentityAt(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    // Seconds and nanoseconds become one count: 2 s and 5 ns give 2'000'000'005.
    return FileIdentity{info.st_dev, info.st_ino, info.st_size,
                        std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

std::optional<FileIdentity> StandardOutputFile()
{
    struct stat info {};
    if (::fstat(STDOUT_FILENO, &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    // Filled in field for field as in IdentityAt, so that the two results can be compared.
    return FileIdentity{info.st_dev, info.st_ino, info.st_size,
                        std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

std::string StoredNameOf(const std::string& path)
{
    return NameOf(path);
}

std::string UserSettingsFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // Only an absolute path counts; an unset, empty or relative value falls through to HOME.
    if (config && *config == '/')
        return WithSeparator(config) + "orbanex/";
    if (home && *home)
        return WithSeparator(home) + ".config/orbanex/";
    return {};
}

void MakeFolders(const std::string& folder)
{
    std::error_code failed;
    // A folder that already stands is no error here.
    std::filesystem::create_directories(folder, failed);
    if (failed)
        throw FileError::FromErrno(failed.value());
}

std::string CurrentFolder()
{
    // Given no buffer, getcwd allocates one of the size it needs, which must go back through free.
    std::unique_ptr<char, void (*)(void*)> path(::getcwd(nullptr, 0), ::free);
    if (!path)
        ThrowLastFileError();
    std::string folder = path.get();
    // The root folder "/" already ends with its separator.
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace orbanex
