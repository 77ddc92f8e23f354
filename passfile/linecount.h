#pragma once

#include <cstdint>
#include <string>

namespace orbanex {

// Whole records of the kind's size, less the header: -1 for a file shorter than one record.
// Bytes after the last whole record are ignored, and nothing is read from the file. The caller
// passes one of the four kinds. A file with more lines than an int32_t holds is "File too large".
std::int32_t CountLines(const std::string& path, int kind);

} // namespace orbanex
