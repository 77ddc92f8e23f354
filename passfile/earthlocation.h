#pragma once

#include "orbit/groundpoint.h"

#include <array>
#include <optional>
#include <string_view>

namespace orbanex {

// A level-1b line carries its earth location at 51 points of its scan, pixels 25, 65, ..., 2025
// counted from 1; the one at pixel 1025 is the line's nadir.
constexpr int kTiePoints = 51;
constexpr int kFirstTiePixel = 25;
constexpr int kTiePixelStep = 40;
using TiePoints = std::array<GroundPoint, kTiePoints>;

// The tie points of one level-1b line record (at least its first 1048 bytes): latitude then
// longitude, signed big-endian 32-bit integers in units of 1e-4 degree from byte 640. Nothing
// when the line says they cannot be trusted (quality bits 31 "do not use", 30 time sequence error
// or 27 no earth location, or a time or earth-location problem code) or when any point is
// impossible (beyond the poles or the date line) or all of them are zero.
std::optional<TiePoints> TiePointsOf(std::string_view record);

// Where pixel `pixel` (1 to 2048, fractions between) of the line lies: the tie points on either
// side mixed as earth-centred unit vectors and the mix brought back to the sphere, so that the
// date line and the poles need no care; the pixels outside the first and last tie points follow
// the nearest two.
GroundPoint PixelPosition(const TiePoints& ties, double pixel);

} // namespace orbanex
