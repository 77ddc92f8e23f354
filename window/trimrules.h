#pragma once

#include "passfile/passtimes.h"

#include <cstdint>

namespace orbanex {

// The least gap kept between start and end: two minutes of lines.
constexpr std::int32_t kMinimumGap = 120 * kLinesPerSecond;

// Where the start bar settles when moved to `start` with the end bar at `end`: pulled back to
// keep the gap, never below line 1.
std::int32_t StartWithGap(std::int32_t start, std::int32_t end);

// Where the end bar settles when moved to `end` with the start bar at `start`: pushed forward to
// keep the gap, never beyond the file's last line.
std::int32_t EndWithGap(std::int32_t start, std::int32_t end, std::int32_t lineCount);

} // namespace orbanex
