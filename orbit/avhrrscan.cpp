#include "avhrrscan.h"

#include "earthframe.h"
#include "vectors.h"

#include <cmath>
#include <numbers>

namespace orbanex {

namespace {

constexpr double kRadians = std::numbers::pi / 180;
// The pull of the earth as WGS 72, whose constants the element sets are made with, gives it:
// km^3/s^2.
constexpr double kGravity = 398600.8;
// How fast Greenwich sidereal time grows, radians a second.
constexpr double kSiderealRate = 7.2921158553e-5;
// From the line's first sample to its last.
constexpr double kScanSeconds = (kScanSamples - 1) * kSampleSeconds;

// The way from `a` (at 0) to `b` (at 1), at `fraction`; for two directions a few hundredths of a
// millidegree apart the mix needs no norming.
Vector3 Mix(const Vector3& a, const Vector3& b, double fraction)
{
    return a + (b - a) * fraction;
}

// `v` turned by `angle` about the unit vector `axis`, right-handed (Rodrigues).
Vector3 Turned(const Vector3& v, const Vector3& axis, double angle)
{
    const double c = std::cos(angle);
    return v * c + Cross(axis, v) * std::sin(angle) + axis * (Dot(axis, v) * (1 - c));
}

// The look down from a satellite at `position`: from the ellipsoid point beneath it towards the
// earth's centre.
Vector3 DownFrom(const Vector3& position)
{
    return Unit(PointBeneath(position) * -1);
}

} // namespace

double ScanAngleOf(double sample)
{
    // Sample 1 gives 0 - 1 = -1, so +55.37 degrees; sample 2048 gives 2047 / 1023.5 - 1 = 1, so
    // -55.37. Nadir falls between samples 1024 and 1025.
    return ((sample - 1) / ((kScanSamples - 1) / 2.0) - 1) * -kScanHalfAngleDegrees * kRadians;
}

AvhrrScan::AvhrrScan(const ElementSet& elements, std::vector<double> samples, Attitude attitude)
    : orbit_(elements)
    , epochMs_(EpochMs(elements))
    , attitude_(attitude)
{
    samples_.reserve(samples.size());
    for (const double sample : samples) {
        const double seconds = (sample - 1) * kSampleSeconds;
        // A positive scan angle, and a positive roll, look right: a turn against the flight.
        const double turn = -(ScanAngleOf(sample) + attitude.roll);
        samples_.push_back({seconds, seconds / kScanSeconds, std::cos(turn), std::sin(turn)});
    }
}

bool AvhrrScan::Trace(double lineMs, std::span<GroundPoint> places) const
{
    const double middleSeconds = kScanSeconds / 2;
    const OrbitState middle = orbit_.At((lineMs + middleSeconds * 1000 - epochMs_) / 60000.0);
    const Vector3& position = middle.position;
    const Vector3& velocity = middle.velocity;
    const Vector3 pull = position * (-kGravity / std::pow(Dot(position, position), 1.5));
    const auto positionAt = [&](double seconds) {
        const double dt = seconds - middleSeconds;
        return position + velocity * dt + pull * (dt * dt / 2);
    };
    const auto velocityAt = [&](double seconds) {
        return velocity + pull * (seconds - middleSeconds);
    };
    const Vector3 firstDown = DownFrom(positionAt(0));
    const Vector3 lastDown = DownFrom(positionAt(kScanSeconds));
    const Vector3 firstAlong = Unit(velocityAt(0));
    const Vector3 lastAlong = Unit(velocityAt(kScanSeconds));
    const bool turned = attitude_.pitch != 0 || attitude_.yaw != 0;
    const double sidereal = GreenwichSiderealTime(JulianDateOf(lineMs));
    const double c0 = std::cos(sidereal);
    const double s0 = std::sin(sidereal);

    for (std::size_t i = 0; i < samples_.size(); ++i) {
        const Sample& sample = samples_[i];
        const Vector3 down = Mix(firstDown, lastDown, sample.fraction);
        const Vector3 along = Mix(firstAlong, lastAlong, sample.fraction);
        // The look down turned about the velocity (Rodrigues, the cosine and sine known).
        Vector3 look = down * sample.cosine + Cross(along, down) * sample.sine +
                       along * (Dot(along, down) * (1 - sample.cosine));
        if (turned) {
            look = Turned(look, Unit(Cross(down, along)), -attitude_.pitch);
            look = Turned(look, down, -attitude_.yaw);
        }
        const auto met = WhereRayMeetsEarth(positionAt(sample.seconds), look);
        if (!met)
            return false;
        // The earth turns by a few millionths of a radian during a scan: its sine and cosine
        // follow to the first order, within 1e-11.
        const double turn = kSiderealRate * sample.seconds;
        const double c = c0 - s0 * turn;
        const double s = s0 + c0 * turn;
        const Vector3& m = *met;
        places[i] = GeodeticOfSurfacePoint({c * m[0] + s * m[1], -s * m[0] + c * m[1], m[2]});
    }
    return true;
}

} // namespace orbanex
