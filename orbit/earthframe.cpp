/*
 * Ties the orbit's inertial frame to the turning earth and its ellipsoid. A UTC time becomes a
 * Julian date, that a sidereal angle, and that angle turns positions and velocities about the z
 * axis into earth-fixed ones. The two ellipsoid functions take kilometres from the earth's centre
 * and do no turning themselves: latitude and the meeting point do not depend on it, but a
 * longitude is right only for an earth-fixed point.
 */
#include "earthframe.h"

#include <cmath>
#include <numbers>

namespace orbanex {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// WGS 84.
constexpr double kEquatorialRadius = 6378.137;
constexpr double kFlattening = 1 / 298.257223563;
constexpr double kPolarRadius = kEquatorialRadius * (1 - kFlattening);
constexpr double kEccentricitySquared = kFlattening * (2 - kFlattening);
// The earth's rotation, radians a second.
constexpr double kEarthRotation = 7.292115e-5;
// The half is there because Julian days begin at noon and 1970 began at midnight.
constexpr double kJulianDateOf1970 = 2440587.5;
constexpr double kMsPerDay = 86400000.0;

} // namespace

double JulianDateOf(double utcMs)
{
    return kJulianDateOf1970 + utcMs / kMsPerDay;
}

double GreenwichSiderealTime(double julianDate)
{
    // Julian centuries from noon on 1 January 2000.
    const double centuries = (julianDate - 2451545.0) / 36525.0;
    // The sum is in seconds of time, 86400 to a full turn: at the reference noon it is 67310.5
    // seconds, or about 280.46 degrees.
    const double seconds = -6.2e-6 * centuries * centuries * centuries +
                           0.093104 * centuries * centuries +
                           (876600.0 * 3600 + 8640184.812866) * centuries + 67310.54841;
    // fmod keeps the sign, and dates before 2000 can give a negative sum, so a turn is added to
    // stay within 0 to 2 pi.
    double angle = std::fmod(seconds * (kTwoPi / 86400.0), kTwoPi);
    if (angle < 0)
        angle += kTwoPi;
    return angle;
}

OrbitState EarthFixed(const OrbitState& teme, double julianDate)
{
    const double angle = GreenwichSiderealTime(julianDate);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The axes turn by the angle, so coordinates turn the other way: at 90 degrees a point on
    // inertial y lands on x, longitude 0.
    const auto turn = [c, s](const Vector3& v) {
        return Vector3{c * v[0] + s * v[1], -s * v[0] + c * v[1], v[2]};
    };
    OrbitState fixed;
    fixed.position = turn(teme.position);
    // This only restates the velocity along the turned axes. The correction after it needs the
    // position already turned: at x = 7000 km it takes about 0.51 km/s off the y velocity.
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
    // Each pass works out n at the last latitude and uses it to correct z. On the polar axis p is
    // 0, and atan2 still gives 90 or -90 degrees without a division.
    for (int step = 0; step < 3; ++step) {
        const double sine = std::sin(latitude);
        const double n = kEquatorialRadius / std::sqrt(1 - kEccentricitySquared * sine * sine);
        latitude = std::atan2(z + kEccentricitySquared * n * sine, p);
    }
    return {latitude * 180 / std::numbers::pi, std::atan2(y, x) * 180 / std::numbers::pi};
}

std::optional<Vector3> WhereRayMeetsEarth(const Vector3& origin, const Vector3& direction)
{
    // Scaled so that the ellipsoid is the unit sphere: |o + t d|^2 = 1.
    const Vector3 o{origin[0] / kEquatorialRadius, origin[1] / kEquatorialRadius,
                    origin[2] / kPolarRadius};
    const Vector3 d{direction[0] / kEquatorialRadius, direction[1] / kEquatorialRadius,
                    direction[2] / kPolarRadius};
    // The scaling leaves t unchanged, so the root found here serves the unscaled ray at the end.
    const double a = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    const double b = 2 * (o[0] * d[0] + o[1] * d[1] + o[2] * d[2]);
    const double c = o[0] * o[0] + o[1] * o[1] + o[2] * o[2] - 1;
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0)
        return std::nullopt;
    // The smaller root is the near side of the earth. From x = 2R looking along -x, the roots are
    // t = R and 3R, and R gives the surface point facing the origin.
    const double t = (-b - std::sqrt(discriminant)) / (2 * a);
    // A negative root means the near crossing lies behind the origin, as when looking away from
    // the earth or starting inside it.
    if (t < 0)
        return std::nullopt;
    return Vector3{origin[0] + t * direction[0], origin[1] + t * direction[1],
                   origin[2] + t * direction[2]};
}

} // namespace orbanex
