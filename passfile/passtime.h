#pragma once

#include <cstdint>
#include <string>

namespace orbanex {

// The AVHRR scans six lines a second.
constexpr std::int32_t kLinesPerSecond = 6;

// "m:ss": 0 -> "0:00", 125 -> "2:05", 6000 -> "100:00".
std::string SecondsToMinSec(std::int32_t seconds);

} // namespace orbanex
