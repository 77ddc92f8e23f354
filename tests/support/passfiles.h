#pragma once

#include <cstdint>
#include <string>

namespace orbanex::test {

// Bytes of a pass file whose every record is told apart by its content: record n holds its
// number, then bytes running on from it. `tail` bytes after the last whole record belong to none.
std::string MakePassFile(std::int64_t recordSize, std::int64_t records, std::int64_t tail = 0);

// Records first to last - 1 of a pass file's bytes.
std::string RecordsOf(const std::string& bytes, std::int64_t recordSize, std::int64_t first,
                      std::int64_t last);

} // namespace orbanex::test
