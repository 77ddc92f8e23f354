#pragma once

#include "groundpoint.h"
#include "sgp4.h"
#include "vectors.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace orbanex {

namespace wgs84 {
inline constexpr double kEquatorialRadius = 6378.137; // km
inline constexpr double kFlattening = 1 / 298.257223563;
inline constexpr double kPolarRadius = kEquatorialRadius * (1 - kFlattening);
inline constexpr double kEccentricitySquared = kFlattening * (2 - kFlattening);
} // namespace wgs84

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

// The latitude and longitude of a point on the ellipsoid's surface, in closed form. Inline, as
// the scan's every sample takes it.
inline GroundPoint GeodeticOfSurfacePoint(const Vector3& point)
{
    const double x = point[0];
    const double y = point[1];
    const double p = std::sqrt(x * x + y * y);
    // On the surface the normal's slope is the radius's divided by 1 - e^2.
    constexpr double kDegrees = 180 / std::numbers::pi;
    return {std::atan2(point[2], p * (1 - wgs84::kEccentricitySquared)) * kDegrees,
            std::atan2(y, x) * kDegrees};
}

// The earth-fixed point, in kilometres, of a place on the ellipsoid's surface.
Vector3 SurfacePointOf(const GroundPoint& place);

// The point of the ellipsoid geodetically beneath `point`, earth-centred, in kilometres.
Vector3 PointBeneath(const Vector3& point);

// Where a ray from `origin` along `direction` (earth-fixed, kilometres) first meets the WGS 84
// ellipsoid; nothing when it misses the earth.
// Inline, as the scan's every sample takes it.
inline std::optional<Vector3> WhereRayMeetsEarth(const Vector3& origin, const Vector3& direction)
{
    // Scaled so that the ellipsoid is the unit sphere, |o + t d|^2 = 1, by the squared inverse
    // radii: a t^2 + 2 b t + c = 0.
    constexpr double kAcross = 1 / (wgs84::kEquatorialRadius * wgs84::kEquatorialRadius);
    constexpr double kAlong = 1 / (wgs84::kPolarRadius * wgs84::kPolarRadius);
    const double a = (direction[0] * direction[0] + direction[1] * direction[1]) * kAcross +
                     direction[2] * direction[2] * kAlong;
    const double b = (origin[0] * direction[0] + origin[1] * direction[1]) * kAcross +
                     origin[2] * direction[2] * kAlong;
    const double c = (origin[0] * origin[0] + origin[1] * origin[1]) * kAcross +
                     origin[2] * origin[2] * kAlong - 1;
    const double discriminant = b * b - a * c;
    if (discriminant < 0)
        return std::nullopt;
    const double t = (-b - std::sqrt(discriminant)) / a;
    if (t < 0)
        return std::nullopt;
    return Vector3{origin[0] + t * direction[0], origin[1] + t * direction[1],
                   origin[2] + t * direction[2]};
}

} // namespace orbanex
