/*
 * Implements FileHandle with Win32 calls, in which failed opens, reads and writes become
 * FileError. An unopened handle is null here, while CreateFileW reports failure as
 * INVALID_HANDLE_VALUE, so each open tests for that value before wrapping the handle. Only
 * OpenForReading fills in the identity, permissions and kind that the accessors return; the other
 * ways of opening leave them at their defaults.
 */
#include "fileerror.h"
#include "filehandle.h"
#include "fileinfo_windows.h"
#include "paths.h"
#include "widepath_windows.h"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <windows.h>

namespace orbanex {

namespace {

// One call moves at most this much: ReadFile and WriteFile count in 32 bits.
constexpr std::size_t kMostPerCall = 1u << 30;

// Reads and writes at an offset go through an OVERLAPPED, which also moves the file's position:
// the callers that must keep it restore it.
OVERLAPPED At(std::int64_t offset)
{
    // The 64-bit offset is split into two halves: 0x100000002 becomes Offset 2 and OffsetHigh 1.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    return at;
}

// Without an offset, each WriteFile carries on from the file's own position. With one, each chunk
// is aimed at the offset plus what is already done, so a partial write resumes at the next
// unwritten byte. A size of 0 makes no call at all.
void WriteChunks(HANDLE file, const void* data, std::size_t size, const std::int64_t* offset)
{
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const auto chunk = static_cast<DWORD>(std::min(size - done, kMostPerCall));
        DWORD put = 0;
        OVERLAPPED at = offset ? At(*offset + static_cast<std::int64_t>(done)) : OVERLAPPED{};
        if (!::WriteFile(file, bytes + done, chunk, &put, offset ? &at : nullptr))
            ThrowLastWindowsError();
        done += put;
    }
}

// A handle of its own on one of the standard streams; none when the process has no such stream.
FileHandle DuplicateOf(DWORD standard)
{
    // A duplicate can be closed by its FileHandle while the process's own stream stays open. With
    // DUPLICATE_SAME_ACCESS the access argument of 0 is ignored.
    HANDLE own = nullptr;
    const HANDLE process = ::GetCurrentProcess();
    if (!::DuplicateHandle(process, ::GetStdHandle(standard), process, &own, 0, FALSE,
                           DUPLICATE_SAME_ACCESS))
        return FileHandle();
    return FileHandle(own);
}

} // namespace

FileHandle::~FileHandle()
{
    // A handle that was moved from or closed holds kNone, so nothing is closed twice.
    if (native_ != kNone)
        ::CloseHandle(native_);
}

FileHandle FileHandle::OpenForReading(const std::string& path)
{
    // Windows refuses a name longer than 255 UTF-16 units, but not every implementation of its
    // calls says so.
    if (WideText(NameOf(path)).size() > 255)
        throw FileError::FromWindowsError(ERROR_FILENAME_EXCED_RANGE);
    // Others may read, write, rename or delete the file meanwhile, as they may on Linux.
    const HANDLE handle = ::CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // A folder is refused in the same words as on Linux, not only as access denied.
        const DWORD error = ::GetLastError();
        // The error was saved first because this call can replace the thread's last error.
        const DWORD attributes = ::GetFileAttributesW(WidePath(path).c_str());
        if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & FILE_ATTRIBUTE_DIRECTORY))
            throw FileError::FromErrno(EISDIR);
        throw FileError::FromWindowsError(error);
    }
    // Wrapped before anything else can throw, so the destructor closes the handle if the query
    // below fails.
    FileHandle file(handle);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info))
        ThrowLastWindowsError();
    file.opened_.identity = IdentityOf(info);
    file.opened_.permissions = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    file.opened_.regular = ::GetFileType(handle) == FILE_TYPE_DISK &&
                           !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    return file;
}

FileHandle FileHandle::CreateForWriting(const std::string& path)
{
    // CREATE_ALWAYS empties an existing file. Without FILE_SHARE_WRITE, a second open for writing
    // fails for as long as this handle is open.
    const HANDLE handle =
        ::CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                      nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        ThrowLastWindowsError();
    return FileHandle(handle);
}

FileHandle FileHandle::OpenStreamForWriting(const std::string& path)
{
    // OPEN_EXISTING neither creates nor truncates, so an ordinary file named here is still intact
    // when the type check below refuses it.
    const HANDLE handle =
        ::CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        ThrowLastWindowsError();
    FileHandle file(handle);
    if (::GetFileType(handle) == FILE_TYPE_DISK)
        throw FileError::FromWindowsError(ERROR_ACCESS_DENIED);
    return file;
}

FileHandle FileHandle::StandardOutput()
{
    return DuplicateOf(STD_OUTPUT_HANDLE);
}

FileHandle FileHandle::StandardError()
{
    return DuplicateOf(STD_ERROR_HANDLE);
}

void FileHandle::ReadExactlyAt(void* buffer, std::size_t size, std::int64_t offset) const
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const auto chunk = static_cast<DWORD>(std::min(size - done, kMostPerCall));
        DWORD got = 0;
        // Each read names its offset, so the position beforehand does not matter. It is not put
        // back afterwards: a ReadToEnd that follows starts behind the bytes read here.
        OVERLAPPED at = At(offset + static_cast<std::int64_t>(done));
        if (!::ReadFile(native_, bytes + done, chunk, &got, &at)) {
            // A read at an offset past the end may fail with this code instead of succeeding with
            // 0 bytes; both give the same error.
            if (::GetLastError() == ERROR_HANDLE_EOF)
                throw FileError::ReadBeyondEnd();
            ThrowLastWindowsError();
        }
        if (got == 0)
            throw FileError::ReadBeyondEnd();
        done += got;
    }
}

std::string FileHandle::ReadToEnd() const
{
    std::string text;
    char chunk[4096];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(native_, chunk, sizeof chunk, &got, nullptr))
            ThrowLastWindowsError();
        if (got == 0)
            return text;
        text.append(chunk, got);
    }
}

void FileHandle::WriteAll(const void* data, std::size_t size) const
{
    WriteChunks(native_, data, size, nullptr);
}

void FileHandle::WriteAllAt(const void* data, std::size_t size, std::int64_t offset) const
{
    LARGE_INTEGER position{};
    // A move by 0 from the current position only reports where it is. With the position at 500,
    // writing 100 bytes at offset 40 leaves it at 140, and the second call puts it back to 500.
    if (!::SetFilePointerEx(native_, LARGE_INTEGER{}, &position, FILE_CURRENT))
        ThrowLastWindowsError();
    WriteChunks(native_, data, size, &offset);
    if (!::SetFilePointerEx(native_, position, nullptr, FILE_BEGIN))
        ThrowLastWindowsError();
}

void FileHandle::Close()
{
    // The member is cleared before closing, so the destructor does not try again when CloseHandle
    // fails and this throws. A second Close finds null and does nothing.
    const HANDLE handle = std::exchange(native_, kNone);
    if (handle && !::CloseHandle(handle))
        ThrowLastWindowsError();
}

} // namespace orbanex
