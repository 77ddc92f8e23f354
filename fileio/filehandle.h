#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orbanex {

// What tells one file apart from another and from an earlier state of itself: the file system's
// own number for it, and its size and last write.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0; // since 1970 UTC

    bool SameFileAs(const FileIdentity& other) const
    {
        return volume == other.volume && file == other.file;
    }
    bool operator==(const FileIdentity&) const = default;
};

// An open file whose every operation is checked: a failure throws FileError. The destructor
// closes a handle that was not closed explicitly, ignoring the result, so only an error path skips
// the checked Close().
class FileHandle {
public:
#ifdef _WIN32
    using Native = void*; // a HANDLE
    static constexpr Native kNone = nullptr;
#else
    using Native = int; // a file descriptor
    static constexpr Native kNone = -1;
#endif

    FileHandle() = default;
    explicit FileHandle(Native native)
        : native_(native)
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
    // A character device or FIFO (a device such as NUL on Windows), opened to be written as it
    // is; a FIFO waits for its reader. Anything else is refused with "File access denied".
    static FileHandle OpenStreamForWriting(const std::string& path);
    // A handle of its own on the process's standard output or standard error; not open when the
    // process has none, so that every write fails.
    static FileHandle StandardOutput();
    static FileHandle StandardError();

    Native Handle() const
    {
        return native_;
    }
    bool IsOpen() const
    {
        return native_ != kNone;
    }

    // Of a file opened for reading, as it was when opened: the look that refuses a folder serves
    // these too, one system call fewer for every file of a batch.
    std::int64_t Size() const
    {
        return opened_.identity.size;
    }
    // The read, write and execute bits of its owner, group and others (on Windows, 0444 for a
    // read-only file and 0666 for any other).
    unsigned Permissions() const
    {
        return opened_.permissions;
    }
    // When it was last written, in milliseconds since 1970 UTC.
    std::int64_t ModifiedMs() const
    {
        return opened_.identity.modifiedNs / 1'000'000;
    }
    const FileIdentity& Identity() const
    {
        return opened_.identity;
    }
    // An ordinary file, not a folder, device, FIFO or socket.
    bool IsRegular() const
    {
        return opened_.regular;
    }

    // Reads exactly `size` bytes at `offset`; fewer is "Read beyond end of file".
    void ReadExactlyAt(void* buffer, std::size_t size, std::int64_t offset) const;
    // Reads from the current position until end of file.
    std::string ReadToEnd() const;
    void WriteAll(const void* data, std::size_t size) const;
    // Writes at `offset`, leaving the current position where it was.
    void WriteAllAt(const void* data, std::size_t size, std::int64_t offset) const;
    void Close();

private:
    struct Opened {
        FileIdentity identity;
        unsigned permissions = 0;
        bool regular = false;
    };

    Native native_ = kNone;
    Opened opened_;
};

} // namespace orbanex
