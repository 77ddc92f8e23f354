#pragma once

#include <string>

namespace orbanex {

// A JSON string literal, quotes included. File names are bytes: valid UTF-8 is kept as it is,
// any other byte becomes U+FFFD.
std::string JsonString(const std::string& bytes);

// Degrees to four places, a tenth of a pixel at nadir: "-63.5000".
std::string Degrees(double degrees);

} // namespace orbanex
