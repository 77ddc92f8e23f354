#include "rangecopy.h"

namespace orbanex {

// Windows copies whole files in the kernel but has no call for a range of one.
void CopyRange(const FileHandle& source, std::int64_t offset, const FileHandle& output,
               std::int64_t length)
{
    CopyRangeThroughBuffer(source, offset, output, length);
}

} // namespace orbanex
