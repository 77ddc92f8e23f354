#pragma once

#include "filehandle.h"

#include <cstdint>

namespace orbanex {

// Appends `length` bytes of `source`, starting at `offset`, at the current position of `output`.
// The kernel copies them without passing through this process where that is faster; a source
// that ends before the range does is "Read beyond end of file".
void CopyRange(const FileHandle& source, std::int64_t offset, const FileHandle& output,
               std::int64_t length);

// The same through this process's memory (half a mebibyte of it), where the kernel cannot copy or
// would be slower.
void CopyRangeThroughBuffer(const FileHandle& source, std::int64_t offset, const FileHandle& output,
                            std::int64_t length);

} // namespace orbanex
