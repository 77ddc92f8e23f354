#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>

namespace orbanex {

// An open file descriptor whose every operation is checked: a failure throws FileError.
// The destructor closes a handle that was not closed explicitly, ignoring the result, so only
// an error path skips the checked Close().
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd)
        : fd_(fd)
    {
    }
    FileHandle(FileHandle&& other) noexcept;
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    static FileHandle OpenForReading(const std::string& path);
    // Creates or truncates; writes go through a symbolic link as for any ordinary file.
    static FileHandle CreateForWriting(const std::string& path);

    int Fd() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

    // Of a file opened for reading, as it was when opened: the look that refuses a folder serves
    // these too, one system call fewer for every file of a batch.
    std::int64_t Size() const { return openedSize_; }
    // The read, write and execute bits of its owner, group and others.
    mode_t Permissions() const { return openedPermissions_; }
    // Reads exactly `size` bytes at `offset`; fewer is "Read beyond end of file".
    void ReadExactlyAt(void* buffer, std::size_t size, std::int64_t offset) const;
    // Reads from the current position until end of file.
    std::string ReadToEnd() const;
    void WriteAll(const void* data, std::size_t size) const;
    // Writes at `offset`, leaving the current position where it was.
    void WriteAllAt(const void* data, std::size_t size, std::int64_t offset) const;
    void Close();

private:
    int fd_ = -1;
    std::int64_t openedSize_ = 0;
    mode_t openedPermissions_ = 0;
};

} // namespace orbanex
