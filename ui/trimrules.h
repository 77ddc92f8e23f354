#pragma once

#include <cstdint>
#include <string>

namespace orbanex {

// Six scan lines a second: the least gap kept between start and end is two minutes of lines.
constexpr std::int32_t kLinesPerSecond = 6;
constexpr std::int32_t kMinimumGap = 720;

// Where the start bar settles when moved to `start` with the end bar at `end`: pulled back to
// keep the gap, never below line 1.
std::int32_t StartWithGap(std::int32_t start, std::int32_t end);

// Where the end bar settles when moved to `end` with the start bar at `start`: pushed forward to
// keep the gap, never beyond the file's last line.
std::int32_t EndWithGap(std::int32_t start, std::int32_t end, std::int32_t lineCount);

// "m:ss": 0 -> "0:00", 125 -> "2:05", 6000 -> "100:00".
std::string SecondsToMinSec(std::int32_t seconds);

} // namespace orbanex
