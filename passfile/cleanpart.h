#pragma once

#include "passtimes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orbanex {

// A station's recording begins and ends in noise: frames of a signal too weak to hold them, bad
// lines close together, thinning out as the satellite clears the horizon. Between the two lies
// the satellite's signal, which may hold blemishes (a bad line or two) and dropouts (runs of bad
// lines, or lines the receiver lost). The clean part is the signal, blemishes and dropouts
// included: the user crops lines, not good lines.
//
// Its edges are found by weighing lines: each good line counts one, each run of bad lines (and
// each time gap) costs kBadRunCost, and the clean part is the stretch, begun and ended by good
// lines, that weighs most. Noise, a third or more of its lines bad, weighs less than nothing
// however long; a blemish is outweighed by a dozen good lines. A run of bad lines or a time gap
// longer than kLongestDropout splits the pass, and the longest part is taken. Less than
// kShortestCleanPart lines is no clean part.
constexpr std::int32_t kBadRunCost = 12;
constexpr std::int32_t kLongestDropout = 60;     // ten seconds of lines
constexpr std::int32_t kShortestCleanPart = 360; // a minute of lines
// Runs of at least this many bad lines are dropouts; shorter ones are blemishes.
constexpr std::int32_t kShortestDropout = 3;

// Part of the signal that is missing: bad lines from `line` on (`lines` of them), or lines the
// receiver lost before `line` (`lines` 0), `ms` long.
struct Dropout {
    std::int32_t line = 0;
    std::int32_t lines = 0;
    std::int64_t ms = 0;
};

// Lines start to end - 1, as a crop takes them, how many bad lines lie among them and the
// dropouts inside.
struct CleanPart {
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::int32_t badLines = 0;
    std::vector<Dropout> dropouts;
};

// Why lines first to last have no clean part, or none when they have one.
enum class NoCleanPart { None, EmptyRange, EveryLineBad, TooShort };

// The clean part of lines first to last (counted from 1), whose bad lines are `badLines` in order
// and whose times are `times` (for their gaps; none when unknown). Of parts of equal length, the
// earliest.
std::optional<CleanPart> CleanPartOf(std::int32_t first, std::int32_t last,
                                     const std::vector<std::int32_t>& badLines,
                                     const PassTimes& times = {});
NoCleanPart WhyNoCleanPart(std::int32_t first, std::int32_t last,
                           const std::vector<std::int32_t>& badLines);

// HRPT minor frames count 1, 2, 3, 1, ... with the clock: marks in `bad` the lines not yet bad
// whose number is none of these, or out of turn with most lines of its stretch (the lines between
// two time gaps or steps back of `times`, which shift the count). `numbers` holds each line's
// number, from line 1. Nothing is marked when most lines carry no number 1 to 3: that writer
// keeps none.
void MarkLinesOutOfCount(const std::vector<std::uint8_t>& numbers, const PassTimes& times,
                         std::vector<std::uint8_t>& bad);

} // namespace orbanex
