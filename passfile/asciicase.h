#pragma once

#include <string>

namespace orbanex {

// Byte-wise and locale-free letter case, so that names in any encoding behave the same
// everywhere: only A-Z change, every other byte is kept.
std::string AsciiLower(std::string text);
bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b);

} // namespace orbanex
