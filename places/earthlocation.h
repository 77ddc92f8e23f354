#pragma once

#include "orbit/groundpoint.h"
#include "orbit/vectors.h"
#include "passfile/level1brecord.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace orbanex {

// A level-1b line carries its earth location at 51 points of its scan, pixels 25, 65, ..., 2025
// counted from 1; the one at pixel 1025 is the line's nadir.
constexpr int kTiePoints = 51;
constexpr int kFirstTiePixel = 25;
constexpr int kTiePixelStep = 40;
using TiePoints = std::array<GroundPoint, kTiePoints>;

// A line's scan from its first pixel to its last: pixel 1, the 51 tie points, pixel 2048.
constexpr int kScanPoints = kTiePoints + 2;
using ScanPlaces = std::array<GroundPoint, kScanPoints>;

// The pixel (1 to 2048) of point `k` of a scan's places.
double ScanPointPixel(int k);

// Where a line's first and last pixels lie, where that is known rather than drawn from its tie
// points: a line placed from its orbit.
struct ScanEdges {
    GroundPoint first;
    GroundPoint last;
};

// Whether a level-1b line record (at least its first 32 bytes) lets its places be trusted: not
// where its quality bits say 31 "do not use", 30 time sequence error or 27 no earth location, nor
// where it has a time or an earth-location problem code.
bool PlacesTrusted(std::string_view record);

// Reads the tie points of a record's bytes from level1b::kTiePointsAt to level1b::kPlacesEnd
// into `ties`. False,
// `ties` then holding nothing to use, when any point is impossible (beyond the poles or the date
// line) or all of them are zero.
bool TiePointsFrom(std::string_view places, TiePoints& ties);

// The tie points of one level-1b line record (at least level1b::kPlacesEnd bytes) whose places are
// trusted; false as PlacesTrusted and TiePointsFrom are.
bool TiePointsOf(std::string_view record, TiePoints& ties);

// Where pixel `pixel` (1 to 2048, fractions between) of the line lies: the four tie points about
// it mixed as earth-centred unit vectors by the cubic through them, and the mix brought back to
// the sphere, so that the date line and the poles need no care. The ground a pixel covers grows
// fast towards the scan's ends, which a straight mix of the two nearest tie points misses by
// kilometres; the cubic follows the AVHRR's scan to within 0.25 km between the outermost tie
// points. Drawn on beyond them it falls 2 km short of the swath's edge, where LineLooks traces the
// look itself.
GroundPoint PixelPosition(const TiePoints& ties, double pixel);
// The same mix before it is brought back to the sphere: an earth-centred vector about unit length.
Vector3 PixelDirection(const TiePoints& ties, double pixel);

// The line's scan: its tie points, with its edges where they are known, else by EdgesOf.
ScanPlaces ScanOf(const TiePoints& ties, const std::optional<ScanEdges>& edges = std::nullopt);

} // namespace orbanex
