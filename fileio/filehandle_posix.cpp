#include "fileerror.h"
#include "filehandle.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orbanex {

namespace {

// Writes at the current position, or at `offset` leaving the position where it was.
void WriteChunks(int fd, const void* data, std::size_t size, const std::int64_t* offset)
{
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t put = offset ? ::pwrite(fd, bytes + done, size - done,
                                              *offset + static_cast<std::int64_t>(done))
                                   : ::write(fd, bytes + done, size - done);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            ThrowLastFileError();
        }
        done += static_cast<std::size_t>(put);
    }
}

// A handle of its own on one of the standard streams; none when that stream is closed.
FileHandle DuplicateOf(int standard)
{
    return FileHandle(::fcntl(standard, F_DUPFD_CLOEXEC, 0));
}

} // namespace

FileHandle::~FileHandle()
{
    if (native_ >= 0)
        ::close(native_);
}

FileHandle FileHandle::OpenForReading(const std::string& path)
{
    // O_NONBLOCK keeps a FIFO from blocking the open; it has no effect on ordinary files.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        ThrowLastFileError();
    FileHandle file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        ThrowLastFileError();
    // A folder opens for reading on Linux; as a pass file it is refused the way Windows does.
    if (S_ISDIR(info.st_mode))
        throw FileError::FromErrno(EISDIR);
    file.opened_.identity = {info.st_dev, info.st_ino, info.st_size,
                             std::int64_t{info.st_mtim.tv_sec} * 1'000'000'000 +
                                 info.st_mtim.tv_nsec};
    file.opened_.permissions = info.st_mode & 0777;
    file.opened_.regular = S_ISREG(info.st_mode);
    return file;
}

FileHandle FileHandle::CreateForWriting(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0)
        ThrowLastFileError();
    return FileHandle(fd);
}

FileHandle FileHandle::OpenStreamForWriting(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        ThrowLastFileError();
    FileHandle file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        ThrowLastFileError();
    if (!S_ISCHR(info.st_mode) && !S_ISFIFO(info.st_mode))
        throw FileError::FromErrno(EACCES);
    return file;
}

FileHandle FileHandle::StandardOutput()
{
    return DuplicateOf(STDOUT_FILENO);
}

FileHandle FileHandle::StandardError()
{
    return DuplicateOf(STDERR_FILENO);
}

void FileHandle::ReadExactlyAt(void* buffer, std::size_t size, std::int64_t offset) const
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(native_, bytes + done, size - done, offset + done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowLastFileError();
        }
        if (got == 0)
            throw FileError::ReadBeyondEnd();
        done += static_cast<std::size_t>(got);
    }
}

std::string FileHandle::ReadToEnd() const
{
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(native_, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowLastFileError();
        }
        if (got == 0)
            return text;
        text.append(chunk, static_cast<std::size_t>(got));
    }
}

void FileHandle::WriteAll(const void* data, std::size_t size) const
{
    WriteChunks(native_, data, size, nullptr);
}

void FileHandle::Close()
{
    const int fd = std::exchange(native_, kNone);
    // Linux releases the descriptor even when close reports an error, so it is never retried.
    if (fd >= 0 && ::close(fd) != 0)
        ThrowLastFileError();
}

void FileHandle::WriteAllAt(const void* data, std::size_t size, std::int64_t offset) const
{
    WriteChunks(native_, data, size, &offset);
}

} // namespace orbanex
