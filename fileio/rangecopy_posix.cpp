#include "fileerror.h"
#include "rangecopy.h"

#include <cerrno>
#include <sys/vfs.h>
#include <unistd.h>

namespace orbanex {

namespace {

// The answers of a kernel or file system pair that cannot copy in the kernel.
bool KernelCopyUnavailable(int error)
{
    return error == EXDEV || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS;
}

// File systems whose server may copy a range itself, sending no byte over the network.
bool OnNetworkFileSystem(int fd)
{
    constexpr unsigned long kNfs = 0x6969;
    constexpr unsigned long kSmb = 0x517B;
    constexpr unsigned long kCifs = 0xFF534D42;
    constexpr unsigned long kSmb2 = 0xFE534D42;
    constexpr unsigned long kCeph = 0x00C36400;
    struct statfs about {};
    if (::fstatfs(fd, &about) != 0)
        return false;
    const auto type = static_cast<unsigned long>(about.f_type);
    return type == kNfs || type == kSmb || type == kCifs || type == kSmb2 || type == kCeph;
}

// A local file system's kernel copy is as fast as cp where the range lands at the offset it stands
// at in the source (a crop from the first line), but a range moved to another offset, as every
// other crop's lines are, goes a third slower than through this process's memory (1 GiB on ext4:
// 0.46 s against 0.30 s). A network file system's server may copy any range itself, sending no
// byte over the network: there the kernel copies.
bool BufferIsFaster(const FileHandle& source, std::int64_t offset, const FileHandle& output)
{
    const off_t at = ::lseek(output.Handle(), 0, SEEK_CUR);
    if (at < 0 || offset == at)
        return false;
    return !OnNetworkFileSystem(source.Handle()) && !OnNetworkFileSystem(output.Handle());
}

} // namespace

void CopyRange(const FileHandle& source, std::int64_t offset, const FileHandle& output,
               std::int64_t length)
{
    if (BufferIsFaster(source, offset, output))
        return CopyRangeThroughBuffer(source, offset, output, length);
    while (length > 0) {
        loff_t from = offset;
        const ssize_t copied = ::copy_file_range(source.Handle(), &from, output.Handle(), nullptr,
                                                 static_cast<std::size_t>(length), 0);
        if (copied < 0) {
            if (errno == EINTR)
                continue;
            if (KernelCopyUnavailable(errno))
                return CopyRangeThroughBuffer(source, offset, output, length);
            ThrowLastFileError();
        }
        if (copied == 0)
            throw FileError::ReadBeyondEnd();
        offset += copied;
        length -= copied;
    }
}

} // namespace orbanex
