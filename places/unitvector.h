#pragma once

#include "orbit/earthframe.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orbanex {

// Places as earth-centred vectors on a round earth: places mixed so need no care at the date line
// or the poles.

// The unit vector towards `point`.
inline Vector3 UnitVectorOf(const GroundPoint& point)
{
    constexpr double kRadians = std::numbers::pi / 180;
    const double latitude = point.latitude * kRadians;
    const double longitude = point.longitude * kRadians;
    return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
            std::sin(latitude)};
}

// The place a vector of any length but none points to.
inline GroundPoint PlaceOfVector(const Vector3& v)
{
    constexpr double kDegrees = 180 / std::numbers::pi;
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {std::asin(std::clamp(v[2] / length, -1.0, 1.0)) * kDegrees,
            std::atan2(v[1], v[0]) * kDegrees};
}

// The cosine of an angle within +-pi/2 radians from the first terms of a series, within a
// hundred-thousandth of itself: for estimates that need no more, at a tenth of the cost. Beyond
// pi/4 it is the sine of what is left to pi/2, so that it stays as close near the poles.
inline double RoughCosine(double radians)
{
    const double angle = std::fabs(radians);
    if (angle > std::numbers::pi / 4) {
        const double left = std::numbers::pi / 2 - angle;
        const double square = left * left;
        return left * (1 - square / 6 * (1 - square / 20 * (1 - square / 42)));
    }
    const double square = angle * angle;
    return 1 - square / 2 * (1 - square / 12 * (1 - square / 30 * (1 - square / 56)));
}

} // namespace orbanex
