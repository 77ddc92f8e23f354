/*
 * Turns SGP4's states into the earth-fixed frame and converts between earth-fixed points and
 * places on the WGS 84 ellipsoid. A UTC time becomes a Julian date, then a sidereal angle, and
 * EarthFixed turns position and velocity by that angle about the polar axis. The functions keep no
 * state between calls.
 */
#include "earthframe.h"

#include <cmath>
#include <numbers>

namespace orbanex {

using namespace wgs84;

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// The earth's rotation, radians a second.
constexpr double kEarthRotation = 7.292115e-5;
constexpr double kJulianDateOf1970 = 2440587.5;
constexpr double kMsPerDay = 86400000.0;

} // namespace

double JulianDateOf(double utcMs)
{
    return kJulianDateOf1970 + utcMs / kMsPerDay;
}

double GreenwichSiderealTime(double julianDate)
{
    const double centuries = (julianDate - 2451545.0) / 36525.0;
    const double seconds = -6.2e-6 * centuries * centuries * centuries +
                           0.093104 * centuries * centuries +
                           (876600.0 * 3600 + 8640184.812866) * centuries + 67310.54841;
    // The polynomial gives seconds of time, 86400 to a full turn: at Julian date 2451545.0 it is
    // 67310.54841, or about 4.895 radians.
    double angle = std::fmod(seconds * (kTwoPi / 86400.0), kTwoPi);
    // fmod keeps the sign of what it divides, so a date such as one in 1990 leaves a negative
    // remainder.
    if (angle < 0)
        angle += kTwoPi;
    return angle;
}

OrbitState EarthFixed(const OrbitState& teme, double julianDate)
{
    const double angle = GreenwichSiderealTime(julianDate);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const auto turn = [c, s](const Vector3& v) {
        return Vector3{c * v[0] + s * v[1], -s * v[0] + c * v[1], v[2]};
    };
    OrbitState fixed;
    // The position is turned first, as the ground's velocity below is taken from its earth-fixed x
    // and y.
    fixed.position = turn(teme.position);
    const Vector3 velocity = turn(teme.velocity);
    // Less the velocity of the ground beneath: omega x r.
    fixed.velocity = {velocity[0] + kEarthRotation * fixed.position[1],
                      velocity[1] - kEarthRotation * fixed.position[0], velocity[2]};
    return fixed;
}

GroundPoint GeodeticOf(const Vector3& point)
{
    const double x = point[0];
    const double y = point[1];
    const double z = point[2];
    const double p = std::hypot(x, y);
    // Bowring's formula with one refinement: far below a millimetre for any height of the swath.
    double latitude = std::atan2(z, p * (1 - kEccentricitySquared));
    // Each step takes the ellipsoid's normal radius n at the last latitude and solves for a better
    // one, so the height is never needed.
    for (int step = 0; step < 3; ++step) {
        const double sine = std::sin(latitude);
        const double n = kEquatorialRadius / std::sqrt(1 - kEccentricitySquared * sine * sine);
        latitude = std::atan2(z + kEccentricitySquared * n * sine, p);
    }
    return {latitude * 180 / std::numbers::pi, std::atan2(y, x) * 180 / std::numbers::pi};
}

Vector3 SurfacePointOf(const GroundPoint& place)
{
    const double phi = place.latitude * std::numbers::pi / 180;
    const double lambda = place.longitude * std::numbers::pi / 180;
    const double sine = std::sin(phi);
    const double n = kEquatorialRadius / std::sqrt(1 - kEccentricitySquared * sine * sine);
    // The factor on z flattens the sphere: the equator comes out at 6378.137 km, the pole at about
    // 6356.752 km.
    return {n * std::cos(phi) * std::cos(lambda), n * std::cos(phi) * std::sin(lambda),
            n * (1 - kEccentricitySquared) * sine};
}

Vector3 PointBeneath(const Vector3& point)
{
    // Going through latitude and longitude drops the height.
    return SurfacePointOf(GeodeticOf(point));
}

} // namespace orbanex
