#include "greatcircle.h"

#include "unitvector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orbanex {

namespace {

constexpr double kEarthRadiusKm = 6371;
constexpr double kRadians = std::numbers::pi / 180;
// Below this a step's miss is not worked out more closely.
constexpr double kShortStepKm = 0.01;
// Halving a step this many times makes it a few hundred metres even across the earth.
constexpr int kMostHalvings = 14;

// The step from `a` to `b` strays too far: halved at the great circle's middle, each half halved
// again while it strays too.
void AppendHalves(std::vector<GroundPoint>& points, const GroundPoint& a, const Vector3& ua,
                  const GroundPoint& b, const Vector3& ub, double toleranceKm, int halvings)
{
    const Vector3 middle = ua + ub;
    if (halvings == kMostHalvings || !(Dot(middle, middle) > 0)) {
        points.push_back(b);
        return;
    }
    const Vector3 um = Unit(middle);
    const GroundPoint m = PlaceOfVector(um);
    if (StepMissKm(a, m) > toleranceKm)
        AppendHalves(points, a, ua, m, um, toleranceKm, halvings + 1);
    else
        points.push_back(m);
    if (StepMissKm(m, b) > toleranceKm)
        AppendHalves(points, m, um, b, ub, toleranceKm, halvings + 1);
    else
        points.push_back(b);
}

} // namespace

double StepMissKm(const GroundPoint& a, const GroundPoint& b)
{
    // A great circle's course over the plane of longitude and latitude bends by sin cos of the
    // latitude for each radian east squared, northwards, and by 2 tan of it for each radian east
    // and north, eastwards: over a step, an eighth of that at its middle.
    double east = std::fmod(std::fabs(b.longitude - a.longitude), 360.0);
    if (east > 180)
        east = 360 - east;
    east *= kRadians;
    const double north = std::fabs(b.latitude - a.latitude) * kRadians;
    // Short steps, the most, are done with before any trigonometry.
    const double most = kEarthRadiusKm / 8 * east * (east + 2 * north);
    if (most <= kShortStepKm)
        return most;
    const double poleward = std::max(std::fabs(a.latitude), std::fabs(b.latitude)) * kRadians;
    const double equatorward = std::min(std::fabs(a.latitude), std::fabs(b.latitude)) * kRadians;
    const double sine = RoughCosine(std::numbers::pi / 2 - poleward);
    const double northwards = sine * RoughCosine(equatorward) * east * east;
    const double eastwards = 2 * sine * east * north;
    return kEarthRadiusKm / 8 * std::sqrt(northwards * northwards + eastwards * eastwards);
}

void AppendAlongTheEarth(std::vector<GroundPoint>& points, const GroundPoint& a,
                         const GroundPoint& b, double toleranceKm)
{
    if (StepMissKm(a, b) <= toleranceKm)
        points.push_back(b);
    else
        AppendHalves(points, a, UnitVectorOf(a), b, UnitVectorOf(b), toleranceKm, 0);
}

std::vector<GroundPoint> AlongTheEarth(const std::vector<GroundPoint>& line, double toleranceKm,
                                       bool closed)
{
    if (line.empty())
        return {};
    std::vector<GroundPoint> along{line.front()};
    for (std::size_t i = 1; i < line.size(); ++i)
        AppendAlongTheEarth(along, line[i - 1], line[i], toleranceKm);
    if (closed && line.size() > 2) {
        AppendAlongTheEarth(along, line.back(), line.front(), toleranceKm);
        along.pop_back();
    }
    return along;
}

} // namespace orbanex
