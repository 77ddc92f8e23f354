/*
 * Finds the spot on the ground that one sample of a scan line looked at. The sample's number gives
 * both its time, which picks the satellite's place and velocity on the orbit, and its angle, by
 * which a downward look is turned about the velocity. That look is followed to the ellipsoid, and
 * the point it meets becomes a latitude and longitude. Lengths are in kilometres from the earth's
 * centre.
 */
#include "avhrrscan.h"

#include "earthframe.h"

#include <cmath>
#include <numbers>

namespace orbanex {

namespace {

constexpr double kRadians = std::numbers::pi / 180;
constexpr double kEquatorialRadius = 6378.137;
constexpr double kFlattening = 1 / 298.257223563;
constexpr double kEccentricitySquared = kFlattening * (2 - kFlattening);

Vector3 Unit(const Vector3& v)
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return {v[0] / length, v[1] / length, v[2] / length};
}

Vector3 Cross(const Vector3& a, const Vector3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The point of the ellipsoid geodetically beneath `point`.
Vector3 Beneath(const Vector3& point)
{
    const GroundPoint place = GeodeticOf(point);
    const double phi = place.latitude * kRadians;
    const double lambda = place.longitude * kRadians;
    // The distance from the surface to the polar axis along the local vertical; the flattening
    // shortens it for z by the factor below.
    const double n =
        kEquatorialRadius / std::sqrt(1 - kEccentricitySquared * std::sin(phi) * std::sin(phi));
    return {n * std::cos(phi) * std::cos(lambda), n * std::cos(phi) * std::sin(lambda),
            n * (1 - kEccentricitySquared) * std::sin(phi)};
}

// `v` turned by `angle` about the unit vector `axis`, right-handed (Rodrigues).
Vector3 Turned(const Vector3& v, const Vector3& axis, double angle)
{
    const Vector3 k = Cross(axis, v);
    const double along = axis[0] * v[0] + axis[1] * v[1] + axis[2] * v[2];
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    Vector3 turned;
    // The part of v along the axis stays and the rest turns: x turned 90 degrees about z gives y.
    for (std::size_t i = 0; i < 3; ++i)
        turned[i] = v[i] * c + k[i] * s + axis[i] * along * (1 - c);
    return turned;
}

} // namespace

double ScanAngleOf(double sample)
{
    // Sample 1 gives 0 - 1 = -1, so +55.37 degrees; sample 2048 gives 2047 / 1023.5 - 1 = 1, so
    // -55.37. Nadir falls between samples 1024 and 1025.
    return ((sample - 1) / ((kScanSamples - 1) / 2.0) - 1) * -kScanHalfAngleDegrees * kRadians;
}

std::optional<GroundPoint> SamplePlace(const Sgp4& orbit, double epochMs, double lineMs,
                                       double sample)
{
    // The satellite moves on during a line: sample 2048 comes 51.175 ms after the first.
    const double ms = lineMs + (sample - 1) * kSampleSeconds * 1000;
    const OrbitState state = orbit.At((ms - epochMs) / 60000.0);
    // The frame is inertial here, the ellipsoid's axis its z axis: the look is traced in it and
    // its ground point turned with the earth after.
    const Vector3 down =
        Unit(Beneath({-state.position[0], -state.position[1], -state.position[2]}));
    // A right-handed turn about the velocity swings a downward look to the left, so the angle is
    // negated to send positive ones right.
    const Vector3 look = Turned(down, Unit(state.velocity), -ScanAngleOf(sample));
    const auto met = WhereRayMeetsEarth(state.position, look);
    if (!met)
        return std::nullopt;
    const double angle = GreenwichSiderealTime(JulianDateOf(ms));
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return GeodeticOf({c * (*met)[0] + s * (*met)[1], -s * (*met)[0] + c * (*met)[1], (*met)[2]});
}

} // namespace orbanex
