#pragma once

#include "orbit/groundpoint.h"

#include <cmath>
#include <numbers>

namespace orbanex::test {

// The great-circle distance between two places, on a sphere of the earth's mean radius: to a
// few parts in a thousand of the ellipsoid's, enough to check places by.
inline double KilometresBetween(const GroundPoint& a, const GroundPoint& b)
{
    constexpr double kRadians = std::numbers::pi / 180;
    const double dLat = (b.latitude - a.latitude) * kRadians;
    const double dLon = (b.longitude - a.longitude) * kRadians;
    const double h = std::pow(std::sin(dLat / 2), 2) + std::cos(a.latitude * kRadians) *
                                                           std::cos(b.latitude * kRadians) *
                                                           std::pow(std::sin(dLon / 2), 2);
    return 2 * 6371 * std::asin(std::sqrt(std::min(h, 1.0)));
}

} // namespace orbanex::test
