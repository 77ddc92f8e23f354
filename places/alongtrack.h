#pragma once

#include "orbit/groundpoint.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orbanex {

// Where a line's nadir lies, and when the line was taken (UTC milliseconds since 1970).
struct TimedNadir {
    GroundPoint place;
    std::int64_t ms = 0;
};

// Whether the nadir `after` lies along the track from `before` as far as the time between them
// takes a polar orbiter's.
bool NadirFollows(const TimedNadir& before, const TimedNadir& after);

// Which of a pass's lines with places, in line order, keep them: those of the longest run of lines
// whose nadirs follow one another along the track as fast as a polar orbiter's do for the time
// between them. The places of a line taken at another time than it says, or of noise, lie
// hundreds of kilometres off the track: such a line starts a run of its own, which the next good
// line does not join. 1 for each line kept.
std::vector<std::uint8_t> AlongTheTrack(std::span<const TimedNadir> lines);

} // namespace orbanex
