#pragma once

#include <string>

namespace orbanex {

// A JSON string literal, quotes included. File names are bytes: valid UTF-8 is kept as it is,
// any other byte becomes U+FFFD.
std::string JsonString(const std::string& bytes);

} // namespace orbanex
