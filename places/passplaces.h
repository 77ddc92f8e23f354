#pragma once

#include "groundtrack.h"
#include "orbit/elementset.h"
#include "passfile/passdescription.h"
#include "spacecraftoffsets.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbanex {

struct OrbitSource;

// The element set a pass without places of its own was placed by.
struct OrbitUsed {
    int catalogNumber = 0;
    ElementSet elements;
    double epochMs = 0;      // UTC milliseconds since 1970
    double daysFromPass = 0; // from the pass's middle, either way
    SpacecraftOffsets offsets;
    // The file the set was read from, as OrbitSource names it.
    std::string file;
    // The spacecraft's element sets that could not be read and were passed over, each
    // "lines 5-6: " and why.
    std::vector<std::string> skippedSets;
};

// Where a pass's lines lie, as its places give it.
struct PassPlaces {
    // Where the pass went, from the places its lines carry (level 1b) or, for a pass without
    // them, from its spacecraft's orbit when one was given; nothing without either.
    std::optional<GroundTrack> track;
    // The element set that placed it, when its orbit did.
    std::optional<OrbitUsed> orbit;
    // Why its orbit, given, could not place it.
    std::string noTrack;
};

// The places read with the pass's line facts; none (no track) before they are read.
const PassPlaces& PlacesOf(const PassDescription& pass);

// Reads the lines' facts and, in the same reading, their places. With `region`, the track tells
// which lines cross it; with `orbits`, a pass whose records carry no places is placed from its
// spacecraft's orbit. `keepGoing` as ReadLineFacts asks it. Throws FileError.
void ReadLineFactsAndPlaces(PassDescription& pass, const std::function<bool()>& keepGoing = {},
                            const Region* region = nullptr, const OrbitSource* orbits = nullptr);

// Gives a pass whose lines' facts and places are read, and whose records gave it no track, the
// track its spacecraft's orbit makes by `orbits`, as ReadLineFactsAndPlaces does with them.
void PlaceByOrbit(PassDescription& pass, const OrbitSource& orbits, const Region* region = nullptr,
                  const std::function<bool()>& keepGoing = {});

// DescribePass with the lines' places read too.
PassDescription DescribePassWithPlaces(const std::string& folder, const std::string& name);

} // namespace orbanex
