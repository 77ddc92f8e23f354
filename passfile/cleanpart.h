#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace orbanex {

// Noise, as a receiver records it before the satellite clears the horizon and after it sets, is
// bad lines close together; a pass's clean part keeps clear of it. A bad line is noise when some
// kNoiseWindow lines in a row around it hold kNoiseBadLines bad lines or more; a bad line with
// fewer near it (a single bad frame in the middle of a pass) is only a blemish.
constexpr std::int32_t kNoiseWindow = 6; // one second of lines
constexpr std::int32_t kNoiseBadLines = 3;

// Lines start to end - 1, as a crop takes them, and how many bad lines lie among them.
struct CleanPart {
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t badLines = 0;
};

// The clean part of lines first to last (counted from 1) whose bad lines are `badLines`, in
// order: the longest stretch without noise, begun and ended by good lines (the earliest of equal
// ones). None when every line is bad.
std::optional<CleanPart> CleanPartOf(std::int32_t first, std::int32_t last,
                                     const std::vector<std::int32_t>& badLines);

// Lines whose time does not fit their neighbours': none known, or neither the step from the line
// before nor that to the line after one line period (1/6 s, to 2 ms). A line after a gap fits
// the one after it. `times` holds a time or kNoTime for each line, from line 1.
std::vector<std::int32_t> LinesOutOfStep(const std::vector<std::int64_t>& times);

// HRPT minor frames count 1, 2, 3, 1, ...: the lines whose number is none of these, or follows
// neither the line before nor leads to the line after. `numbers` holds each line's number, from
// line 1. None when most lines carry no number 1 to 3: that writer does not keep them.
std::vector<std::int32_t> LinesOutOfCount(const std::vector<std::uint8_t>& numbers);

} // namespace orbanex
