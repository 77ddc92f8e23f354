#include "rangecopy.h"

#include <algorithm>
#include <vector>

namespace orbanex {

void CopyRangeThroughBuffer(const FileHandle& source, std::int64_t offset, const FileHandle& output,
                            std::int64_t length)
{
    // As dd bs=1M: half of this took 8 % longer to move 1 GiB of lines, twice it gained no more
    // than the noise.
    constexpr std::int64_t kBufferSize = 1024 * 1024;
    std::vector<char> buffer(static_cast<std::size_t>(std::min(length, kBufferSize)));
    while (length > 0) {
        const auto size = static_cast<std::size_t>(std::min<std::int64_t>(length, buffer.size()));
        source.ReadExactlyAt(buffer.data(), size, offset);
        output.WriteAll(buffer.data(), size);
        offset += static_cast<std::int64_t>(size);
        length -= static_cast<std::int64_t>(size);
    }
}

} // namespace orbanex
