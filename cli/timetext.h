#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orbanex {

// A time from the start of a pass as "M:SS" (any minutes, seconds 00 to 59) or whole seconds;
// nothing when the text is neither.
std::optional<std::int64_t> ParseTimeText(const std::string& text);

// The first line shown at that time, the inverse of the window's m:ss display: line 6t, or line 1
// for the start of the pass.
std::int64_t FirstLineAt(std::int64_t seconds);

} // namespace orbanex
