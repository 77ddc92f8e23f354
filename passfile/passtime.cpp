/*
 * Turns seconds into a pass into minutes and seconds, or into a line number.
 */
#include "passtime.h"

#include <algorithm>

namespace orbanex {

std::string SecondsToMinSec(std::int32_t seconds)
{
    const std::int32_t sec = seconds % 60;
    std::string secText = std::to_string(sec);
    if (secText.size() == 1)
        secText = "0" + secText;
    return std::to_string((seconds - sec) / 60) + ":" + secText;
}

std::int64_t FirstLineAt(std::int64_t seconds)
{
    return std::max<std::int64_t>(1, seconds * kLinesPerSecond);
}

} // namespace orbanex
