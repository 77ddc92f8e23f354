#pragma once

#include <string>

namespace orbanex::bench {

// What the benchmarks of where the lines lie need: a work folder (ending in "/"), the programs,
// the 1 GiB level-1b pass whose lines carry their places, and the number of pairs.
struct PlacesBench {
    std::string work;
    std::string cli;
    std::string syntheticPass;
    std::string bigPass;
    // The 15-minute pass with its places, and an orbanex-crop built before lines had any, to
    // measure what the places add to --info; none when empty.
    std::string smallPass;
    std::string before;
    int pairs = 9;
};

// Places from the orbit for a 15-minute HRPT pass against --info without them; a region crop of
// the 1 GiB pass against reading its places and cp of the bytes it keeps; the same crop by a
// region of a million points against the box, and its memory; 1,000 passes cropped to
// a region by GNU parallel with -j 2 against one serial run; and, given the binary from before,
// --info with the places against without. Prints their rows.
void BenchPlaces(const PlacesBench& bench);

} // namespace orbanex::bench
