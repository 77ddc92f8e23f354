#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orbanex {

// A line number as the user typed it: decimal digits only (leading zeros allowed), no sign, no
// space, no base prefix. A value past what int64 holds is kept as the largest, to be refused as
// outside every file. Nothing when the text is no such number.
std::optional<std::int64_t> ParseLineNumber(const std::string& text);

// A time from the start of a pass, in milliseconds: seconds ("90"), "M:SS" (any minutes, seconds
// 00 to 59) or "H:MM:SS", the seconds with up to three decimals ("1:30.5"); nothing for any other
// text.
std::optional<std::int64_t> ParseTimeText(const std::string& text);

} // namespace orbanex
