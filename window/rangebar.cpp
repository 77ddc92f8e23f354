/*
 * Each setter stores the new value, clamps the position into the range, then compares it with the
 * earlier position to report movement.
 */
#include "rangebar.h"

#include <algorithm>
#include <stdexcept>

namespace orbanex {

bool RangeBar::SetPosition(std::int32_t position)
{
    const std::int32_t before = position_;
    position_ = position;
    Clamp();
    return position_ != before;
}

bool RangeBar::SetLowest(std::int32_t lowest)
{
    return SetRange(lowest, highest_);
}

bool RangeBar::SetHighest(std::int32_t highest)
{
    return SetRange(lowest_, highest);
}

bool RangeBar::SetRange(std::int32_t lowest, std::int32_t highest)
{
    // Keeps lowest at or below highest, which std::clamp requires; equal ends pass and pin the
    // position to that value.
    if (highest < lowest)
        throw std::runtime_error("Scrollbar property out of range");
    const std::int32_t before = position_;
    lowest_ = lowest;
    highest_ = highest;
    Clamp();
    return position_ != before;
}

void RangeBar::Clamp()
{
    position_ = std::clamp(position_, lowest_, highest_);
}

} // namespace orbanex
