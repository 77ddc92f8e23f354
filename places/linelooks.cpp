#include "linelooks.h"

#include "orbit/avhrrscan.h"
#include "orbit/earthframe.h"
#include "unitvector.h"

#include <array>
#include <cmath>
#include <numbers>

namespace orbanex {

namespace {

// The tie points the fit takes: every fourth and the last, so from edge to edge; more add little,
// as the points' rounding to 1e-4 degree (11 m) is the noise the fit averages.
constexpr std::array<int, 14> kFitted{0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 50};
// Looks made by the AVHRR's scan meet their tie points to within tens of metres.
constexpr double kMostMissKm = 0.3;
// Where an AVHRR's spacecraft flies: NOAA's and MetOp's at 800 to 870 km.
constexpr double kLowestKm = 400;
constexpr double kHighestKm = 1500;
constexpr double kStartHeightKm = 850;
constexpr int kSteps = 8;

struct PlanePoint2 {
    double x = 0;
    double y = 0;
};

using Matrix3 = std::array<Vector3, 3>;

double Determinant(const Matrix3& m)
{
    return Dot(m[0], Cross(m[1], m[2]));
}

// x with m x = b, by Cramer's rule; nothing where m is singular.
std::optional<Vector3> Solved(const Matrix3& m, const Vector3& b)
{
    const double whole = Determinant(m);
    if (!(std::fabs(whole) > 0))
        return std::nullopt;
    Vector3 x{};
    for (std::size_t column = 0; column < 3; ++column) {
        Matrix3 replaced = m;
        for (std::size_t row = 0; row < 3; ++row)
            replaced[row][column] = b[row];
        x[column] = Determinant(replaced) / whole;
    }
    return x;
}

double TiePixel(int k)
{
    return kFirstTiePixel + k * kTiePixelStep;
}

} // namespace

std::optional<LineLooks> LineLooks::Of(const TiePoints& ties)
{
    const Vector3 first = SurfacePointOf(ties.front());
    const Vector3 middle = SurfacePointOf(ties[kTiePoints / 2]);
    const Vector3 last = SurfacePointOf(ties.back());
    LineLooks looks;
    looks.across_ = Unit(last - first);
    const Vector3 normal = Cross(first - middle, last - middle);
    if (!(Dot(normal, normal) > 0))
        return std::nullopt;
    looks.up_ = Cross(Unit(normal), looks.across_);
    if (Dot(looks.up_, middle) < 0)
        looks.up_ = looks.up_ * -1;

    // The tie points in the plane, from the middle one, and the angles of their looks.
    std::array<PlanePoint2, kFitted.size()> points;
    std::array<double, kFitted.size()> cosines;
    std::array<double, kFitted.size()> sines;
    for (std::size_t i = 0; i < kFitted.size(); ++i) {
        const Vector3 at = SurfacePointOf(ties[static_cast<std::size_t>(kFitted[i])]) - middle;
        points[i] = {Dot(at, looks.across_), Dot(at, looks.up_)};
        // The first pixel looks furthest from `across_`.
        const double angle = -ScanAngleOf(TiePixel(kFitted[i]));
        cosines[i] = std::cos(angle);
        sines[i] = std::sin(angle);
    }

    // Gauss-Newton over the satellite's place in the plane and the angle of its look down: each
    // tie point's miss is its distance from the look that should meet it.
    Vector3 unknowns{0, kStartHeightKm, -std::numbers::pi / 2}; // x, y, the look down's angle
    double worstMiss = 0;
    for (int step = 0; step < kSteps; ++step) {
        Matrix3 normal{};
        Vector3 right{};
        worstMiss = 0;
        const double cosine = std::cos(unknowns[2]);
        const double sine = std::sin(unknowns[2]);
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The look down turned by the tie point's angle.
            const double dx = cosine * cosines[i] - sine * sines[i];
            const double dy = sine * cosines[i] + cosine * sines[i];
            const double toX = points[i].x - unknowns[0];
            const double toY = points[i].y - unknowns[1];
            const double miss = dx * toY - dy * toX;
            worstMiss = std::max(worstMiss, std::fabs(miss));
            const Vector3 slope{dy, -dx, -(dx * toX + dy * toY)};
            for (std::size_t r = 0; r < 3; ++r) {
                for (std::size_t c = 0; c < 3; ++c)
                    normal[r][c] += slope[r] * slope[c];
                right[r] -= slope[r] * miss;
            }
        }
        const auto change = Solved(normal, right);
        if (!change)
            return std::nullopt;
        unknowns = unknowns + *change;
        if (std::fabs((*change)[0]) + std::fabs((*change)[1]) < 1e-4)
            break;
    }
    const double x = unknowns[0];
    const double y = unknowns[1];
    const double theta = unknowns[2];
    looks.satellite_ = middle + looks.across_ * x + looks.up_ * y;
    looks.nadirAngle_ = theta;
    const Vector3 beneath = PointBeneath(looks.satellite_);
    const double height = std::sqrt(Dot(looks.satellite_ - beneath, looks.satellite_ - beneath));
    if (!(worstMiss <= kMostMissKm) || !(height >= kLowestKm && height <= kHighestKm))
        return std::nullopt;
    return looks;
}

std::optional<GroundPoint> LineLooks::Place(double pixel) const
{
    const double angle = nadirAngle_ - ScanAngleOf(pixel);
    const Vector3 look = across_ * std::cos(angle) + up_ * std::sin(angle);
    const auto met = WhereRayMeetsEarth(satellite_, look);
    if (!met)
        return std::nullopt;
    return GeodeticOfSurfacePoint(*met);
}

EdgeShift EdgeShift::Of(const TiePoints& ties)
{
    EdgeShift shift;
    const auto looks = LineLooks::Of(ties);
    if (!looks)
        return shift;
    const auto first = looks->Place(1);
    const auto last = looks->Place(kScanSamples);
    if (!first || !last)
        return shift;
    shift.first_ = UnitVectorOf(*first) - Unit(PixelDirection(ties, 1));
    shift.last_ = UnitVectorOf(*last) - Unit(PixelDirection(ties, kScanSamples));
    return shift;
}

ScanEdges EdgeShift::EdgesOf(const TiePoints& ties) const
{
    return {PlaceOfVector(Unit(PixelDirection(ties, 1)) + first_),
            PlaceOfVector(Unit(PixelDirection(ties, kScanSamples)) + last_)};
}

ScanEdges EdgesOf(const TiePoints& ties)
{
    return EdgeShift::Of(ties).EdgesOf(ties);
}

} // namespace orbanex
