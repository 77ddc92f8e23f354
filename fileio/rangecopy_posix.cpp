/*
 * Copies a byte range inside the kernel, looping because one call may copy less than asked. When
 * the kernel refuses the pair of files, the buffered copy takes over.
 */
#include "fileerror.h"
#include "rangecopy.h"

#include <cerrno>
#include <unistd.h>

namespace orbanex {

namespace {

// The answers of a kernel or file system pair that cannot copy in the kernel.
bool KernelCopyUnavailable(int error)
{
    return error == EXDEV || error == EINVAL || error == EOPNOTSUPP || error == ENOSYS;
}

} // namespace

void CopyRange(const FileHandle& source, std::int64_t offset, const FileHandle& output,
               std::int64_t length)
{
    while (length > 0) {
        // The call moves this copy, not the source's position; the null output offset makes it
        // write at the output's position and advance it.
        loff_t from = offset;
        const ssize_t copied = ::copy_file_range(source.Handle(), &from, output.Handle(), nullptr,
                                                 static_cast<std::size_t>(length), 0);
        if (copied < 0) {
            if (errno == EINTR)
                continue;
            // Offset and length already leave out what was copied, so the buffered copy carries on
            // from there.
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
