#pragma once

#include "groundpoint.h"
#include "sgp4.h"

#include <array>
#include <optional>

namespace orbanex {

using Vector3 = std::array<double, 3>;

// The Julian date of a UTC time given in milliseconds since 1970 (UT1 taken as UTC: the second at
// most between them moves a place on the ground by under 500 m, less than the orbit's own error).
double JulianDateOf(double utcMs);

// Greenwich mean sidereal time (IAU 1982) at a Julian date, in radians, 0 to 2 pi.
double GreenwichSiderealTime(double julianDate);

// SGP4's state turned into the earth-fixed frame at that Julian date (polar motion left out):
// kilometres, and kilometres a second relative to the turning earth.
OrbitState EarthFixed(const OrbitState& teme, double julianDate);

// The geodetic latitude and longitude (WGS 84) of an earth-fixed point, in kilometres.
GroundPoint GeodeticOf(const Vector3& point);

// Where a ray from `origin` along `direction` (earth-fixed, kilometres) first meets the WGS 84
// ellipsoid; nothing when it misses the earth.
std::optional<Vector3> WhereRayMeetsEarth(const Vector3& origin, const Vector3& direction);

} // namespace orbanex
