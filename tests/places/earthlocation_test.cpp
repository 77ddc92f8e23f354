#include "elementsets.h"
#include "kilometres.h"
#include "orbit/avhrrscan.h"
#include "passfile/bytefields.h"
#include "places/earthlocation.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace orbanex {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

struct Vector {
    double x, y, z;
};

Vector UnitVector(const GroundPoint& point)
{
    const double latitude = point.latitude * kRadians;
    const double longitude = point.longitude * kRadians;
    return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
            std::sin(latitude)};
}

// A level-1b line record whose 51 tie points run along the great circle cos t A + sin t B for t
// from -half to half radians, stored as the records store them.
std::string RecordAlong(const Vector& a, const Vector& b, double half)
{
    std::string record(15872, '\0');
    for (int i = 0; i < kTiePoints; ++i) {
        const double t = -half + 2 * half * i / (kTiePoints - 1);
        const Vector v{std::cos(t) * a.x + std::sin(t) * b.x, std::cos(t) * a.y + std::sin(t) * b.y,
                       std::cos(t) * a.z + std::sin(t) * b.z};
        const double latitude = std::asin(v.z) / kRadians;
        const double longitude = std::atan2(v.y, v.x) / kRadians;
        const auto at = static_cast<std::size_t>(640 + 8 * i);
        PutU32BE(record, at, static_cast<std::uint32_t>(std::lround(latitude * 1e4)));
        PutU32BE(record, at + 4, static_cast<std::uint32_t>(std::lround(longitude * 1e4)));
    }
    return record;
}

struct ScanCase {
    const char* name;
    Vector a;
    Vector b;
};

void PrintTo(const ScanCase& c, std::ostream* out)
{
    *out << c.name;
}

class ScanAcross : public testing::TestWithParam<ScanCase> {};

// Every pixel lies on the scan's great circle, the tie points where they were, and the pixels go
// on evenly across the date line and over the pole.
TEST_P(ScanAcross, EveryPixelOnTheScansGreatCircle)
{
    const ScanCase& c = GetParam();
    TiePoints ties;
    ASSERT_TRUE(TiePointsOf(RecordAlong(c.a, c.b, 0.25), ties));
    const Vector normal{c.a.y * c.b.z - c.a.z * c.b.y, c.a.z * c.b.x - c.a.x * c.b.z,
                        c.a.x * c.b.y - c.a.y * c.b.x};
    Vector before = UnitVector(PixelPosition(ties, 1));
    for (int pixel = 1; pixel <= 2048; ++pixel) {
        const Vector v = UnitVector(PixelPosition(ties, pixel));
        EXPECT_NEAR(v.x * normal.x + v.y * normal.y + v.z * normal.z, 0, 1e-5) << pixel;
        // 0.5 radians over 2000 pixels: about 0.00025 a pixel, never a jump.
        const double step =
            std::acos(std::clamp(v.x * before.x + v.y * before.y + v.z * before.z, -1.0, 1.0));
        EXPECT_LT(step, 0.0003) << pixel;
        before = v;
    }
    for (int i = 0; i < kTiePoints; ++i) {
        const GroundPoint at = PixelPosition(ties, kFirstTiePixel + kTiePixelStep * i);
        const GroundPoint tie = ties[static_cast<std::size_t>(i)];
        EXPECT_NEAR(at.latitude, tie.latitude, 1e-9);
        EXPECT_NEAR(std::remainder(at.longitude - tie.longitude, 360.0), 0, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, ScanAcross,
                         testing::Values(ScanCase{"DateLine", {-1, 0, 0}, {0, 0.6, 0.8}},
                                         ScanCase{"NorthPole", {0, 0, 1}, {1, 0, 0}},
                                         ScanCase{
                                             "SouthPoleAndDateLine", {0, 0, -1}, {-0.8, -0.6, 0}}));

// Between the tie points the pixels follow where the AVHRR truly looks, the ground under each
// pixel growing fast towards the scan's ends, and beyond the first and last tie points they keep
// close to it: over a whole orbit of NOAA-16, both poles and the date line crossed.
TEST(EarthLocation, PixelsFollowTheScansGeometry)
{
    const std::string& set = test::kNoaa16SameDay;
    const ElementSet elements = ParseElementSet(set.substr(0, 69), set.substr(70, 69));
    std::vector<double> pixels;
    for (int pixel = 1; pixel <= 2048; ++pixel)
        pixels.push_back(pixel);
    const AvhrrScan scan(elements, pixels);
    std::vector<GroundPoint> truth(pixels.size());
    double worstInside = 0;
    double worstBeyond = 0;
    for (int minute = 0; minute < 102; minute += 3) {
        ASSERT_TRUE(scan.Trace(EpochMs(elements) + minute * 60000.0, truth));
        TiePoints ties;
        for (int k = 0; k < kTiePoints; ++k)
            ties[static_cast<std::size_t>(k)] =
                truth[static_cast<std::size_t>(kFirstTiePixel - 1 + k * kTiePixelStep)];
        for (int pixel = 1; pixel <= 2048; ++pixel) {
            const double off = test::KilometresBetween(PixelPosition(ties, pixel),
                                                       truth[static_cast<std::size_t>(pixel - 1)]);
            const bool inside = pixel >= kFirstTiePixel && pixel <= 2025;
            (inside ? worstInside : worstBeyond) =
                std::max(inside ? worstInside : worstBeyond, off);
        }
    }
    EXPECT_LT(worstInside, 0.3);
    EXPECT_LT(worstBeyond, 3.0);
}

// Lines without a place: flagged, or holding what no place is.
TEST(TiePoints, RefusedWhereTheLineHasNone)
{
    const std::string good = RecordAlong({1, 0, 0}, {0, 1, 0}, 0.25);
    TiePoints ties;
    ASSERT_TRUE(TiePointsOf(good, ties));
    std::string flagged = good;
    PutU32BE(flagged, 24, 1u << 27);
    std::string problem = good;
    problem[31] = 1;
    std::string beyondPole = good;
    PutU32BE(beyondPole, 640 + 8 * 7, 900001);
    std::string beyondDateLine = good;
    PutU32BE(beyondDateLine, 640 + 8 * 7 + 4, static_cast<std::uint32_t>(-1800001));
    std::string zeros(15872, '\0');
    std::string shortRecord = good.substr(0, 1000);
    for (const std::string* record :
         {&flagged, &problem, &beyondPole, &beyondDateLine, &zeros, &shortRecord})
        EXPECT_FALSE(TiePointsOf(*record, ties));
}

} // namespace
} // namespace orbanex
