#pragma once

#include <cstdint>
#include <string>

namespace orbanex {

// The AVHRR scans six lines a second.
constexpr std::int32_t kLinesPerSecond = 6;

// "m:ss": 0 -> "0:00", 125 -> "2:05", 6000 -> "100:00".
std::string SecondsToMinSec(std::int32_t seconds);

// The first line shown at that time, the inverse of SecondsToMinSec as the window shows a line's
// time: line 6t, or line 1 for the start of the pass.
std::int64_t FirstLineAt(std::int64_t seconds);

} // namespace orbanex
