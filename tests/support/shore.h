#pragma once

#include "rgbpicture.h"
#include "syntheticpass.h"

#include <cstdint>

namespace orbanex::test {

// A ten-minute NOAA-16 pass, its places from a real orbit and its every pixel showing land (white)
// or sea (black) where it looked, as a station receives it: noise before the rise and after the
// set, bad lines between, and lines lost. From `startMs`: 08:30 UTC on 2012-06-24 it goes south
// over Europe, at 18:18 north.
SyntheticPass LandAndSeaPass(std::int64_t startMs);
constexpr std::int64_t kSouthOverEurope = 1'340'526'600'000;
constexpr std::int64_t kNorthOverEurope = 1'340'561'880'000;

// How many of a picture's pixels are of `colour`.
std::size_t PixelsIn(const RgbPicture& picture, const std::uint8_t (&colour)[3]);

// The share of the pixels of `colour` that have a pixel of `edge` beside them (one of the eight
// about them): how much of a line drawn in `colour` is edged in `edge`.
double EdgedShare(const RgbPicture& picture, const std::uint8_t (&colour)[3],
                  const std::uint8_t (&edge)[3]);

// How a picture's drawn coasts (in `coastColour`) and the shore its pixels show meet: the share of
// the coast's pixels within `reach` pixels of the shore, and of the shore's within `reach` of the
// coast. Both are taken where the picture shows three rows either way (its first and last columns
// grey): a row it does not show (a time gap, a bad line) has no shore to see, and the coast is cut
// where the places break off.
struct ShoreMatch {
    std::size_t coastPixels = 0;
    std::size_t shorePixels = 0;
    double coastOnShore = 0;
    double shoreUnderCoast = 0;
};
ShoreMatch MatchCoastsToShore(const RgbPicture& plain, const RgbPicture& withCoasts,
                              const std::uint8_t (&coastColour)[3], int reach);

} // namespace orbanex::test
