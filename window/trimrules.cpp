/*
 * Widens to 64 bits so that extreme line numbers cannot overflow, and adjusts a bar only when the
 * gap is short.
 */
#include "trimrules.h"

#include <algorithm>

namespace orbanex {

std::int32_t StartWithGap(std::int32_t start, std::int32_t end)
{
    if (std::int64_t{end} - start >= kMinimumGap)
        return start;
    return static_cast<std::int32_t>(std::max<std::int64_t>(std::int64_t{end} - kMinimumGap, 1));
}

std::int32_t EndWithGap(std::int32_t start, std::int32_t end, std::int32_t lineCount)
{
    if (std::int64_t{end} - start >= kMinimumGap)
        return end;
    // With start near lineCount the cap wins, leaving less than the minimum gap.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{start} + kMinimumGap, lineCount));
}

} // namespace orbanex
