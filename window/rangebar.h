#pragma once

#include <cstdint>

namespace orbanex {

// A horizontal scroll bar's values as the window's rules see them: its range and its position,
// which always lies in the range. Each change tells whether the position moved, for the bar's
// change rule to run: moving a bar to where it stands runs nothing.
class RangeBar {
public:
    // Before any selection: lowest 10, highest 100, at 10.
    static constexpr std::int32_t kFirstLowest = 10;
    static constexpr std::int32_t kFirstHighest = 100;

    std::int32_t Lowest() const { return lowest_; }
    std::int32_t Highest() const { return highest_; }
    std::int32_t Position() const { return position_; }

    // A position outside the range is taken to the nearer end. Each returns whether the position
    // moved. A range whose highest value is below its lowest is refused with "Scrollbar property
    // out of range", the bar left as it was.
    bool SetPosition(std::int32_t position);
    bool SetLowest(std::int32_t lowest);
    bool SetHighest(std::int32_t highest);
    bool SetRange(std::int32_t lowest, std::int32_t highest);

private:
    void Clamp();

    std::int32_t lowest_ = kFirstLowest;
    std::int32_t highest_ = kFirstHighest;
    std::int32_t position_ = kFirstLowest;
};

} // namespace orbanex
