#pragma once

#include <cstddef>
#include <string>

namespace orbanex {

// The length of the valid multi-byte UTF-8 sequence starting at `at`, or 0 when there is none
// (an ASCII byte included).
std::size_t Utf8Length(const std::string& text, std::size_t at);

bool IsValidUtf8(const std::string& text);

} // namespace orbanex
