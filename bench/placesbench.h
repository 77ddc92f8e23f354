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
    int pairs = 9;
};

// Places from the orbit for a 15-minute HRPT pass against --info without them; a region crop of
// the 1 GiB pass against reading its places and cp of the bytes it keeps; 1,000 passes cropped to
// a region by GNU parallel with -j 2 against one serial run. Prints their rows.
void BenchPlaces(const PlacesBench& bench);

} // namespace orbanex::bench
