#pragma once

#include <string>

namespace orbanex {

// A UTF-8 name under Unicode's simple case folding, the comparison case-insensitive file systems
// make: two names that fold alike are one file on Windows, on a FAT stick or in a case-insensitive
// folder. "Pass.HRP" and "pass.hrp" fold alike, as do "ÜBER" and "über". Bytes that are not UTF-8
// are kept as they are.
std::string FoldCase(const std::string& name);

} // namespace orbanex
