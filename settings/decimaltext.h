#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orbanex {

// A decimal number in C's locale, all of `text`, finite; nothing for anything else.
std::optional<double> DecimalOf(const std::string& text);

// The numbers of a comma-separated list, each nothing where it is none.
std::vector<std::optional<double>> DecimalsOf(const std::string& text);

} // namespace orbanex
