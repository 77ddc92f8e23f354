#include "places/footprint.h"
#include "places/groundtrack.h"
#include "syntheticpass.h"

#include <cmath>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

double Area(const Outline& ring)
{
    double sum = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const GroundPoint& a = ring[i];
        const GroundPoint& b = ring[(i + 1) % ring.size()];
        sum += a.longitude * b.latitude - b.longitude * a.latitude;
    }
    return sum / 2;
}

bool InAny(const std::vector<Outline>& pieces, GroundPoint point)
{
    for (const Outline& piece : pieces) {
        Region region;
        region.AddPolygon({piece});
        if (region.Crosses(std::vector<GroundPoint>{point}))
            return true;
    }
    return false;
}

void ExpectWithinTheMap(const std::vector<Outline>& pieces)
{
    for (const Outline& piece : pieces) {
        EXPECT_GT(Area(piece), 0) << "anticlockwise";
        for (const GroundPoint& p : piece) {
            EXPECT_LE(std::fabs(p.longitude), 180);
            EXPECT_LE(std::fabs(p.latitude), 90);
        }
    }
}

// A box clear of the date line comes back whole and anticlockwise; one across it is cut in two
// at +-180, of the same area together.
TEST(Footprint, CutAtTheDateLine)
{
    const Outline clockwise = {{10, 0}, {20, 0}, {20, 10}, {10, 10}};
    const auto whole = CutAtDateLine(clockwise);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_DOUBLE_EQ(Area(whole[0]), 100);

    const Outline across = {{10, 170}, {10, -170}, {20, -170}, {20, 170}};
    const auto cut = CutAtDateLine(across);
    ASSERT_EQ(cut.size(), 2u);
    ExpectWithinTheMap(cut);
    EXPECT_DOUBLE_EQ(Area(cut[0]) + Area(cut[1]), 200);
    EXPECT_TRUE(InAny(cut, {15, 175}));
    EXPECT_TRUE(InAny(cut, {15, -175}));
    EXPECT_FALSE(InAny(cut, {15, 0}));
}

// A ring round the south pole that starts and ends away from the date line is one piece, closed
// along the date line to the pole: the whole cap, with no wedge left out between its last corner
// and its first.
TEST(Footprint, ClosedAlongTheDateLineRoundThePole)
{
    Outline ring;
    for (double longitude = -118; longitude < 232; longitude += 10)
        ring.push_back({-70, std::remainder(longitude, 360.0)});
    const auto pieces = CutAtDateLine(ring);
    ASSERT_EQ(pieces.size(), 1u);
    ExpectWithinTheMap(pieces);
    EXPECT_NEAR(Area(pieces[0]), 20 * 360, 1e-6);
    for (double longitude = -179.5; longitude < 180; longitude += 0.5)
        EXPECT_TRUE(InAny(pieces, {-75, longitude})) << longitude;
    EXPECT_FALSE(InAny(pieces, {-65, -123}));
}

// A noisy pass over the north pole: its outline goes round the pole, so the pieces close along
// it and take every longitude near it; every nadir lies inside, and the far side of the earth
// does not.
TEST(Footprint, RoundThePole)
{
    test::SyntheticPass pass;
    pass.northbound = true;
    pass.latitude = 80;
    pass.longitude = 170;
    GroundTrackBuilder builder(2400);
    for (std::int32_t line = 1; line <= 2400; ++line) {
        TiePoints ties;
        for (int k = 0; k < kTiePoints; ++k) {
            const auto [latitude, longitude] = pass.TiePoint(line, k);
            ties[static_cast<std::size_t>(k)] = {latitude, longitude};
        }
        builder.Add(line, ties);
    }
    const auto pieces = CutAtDateLine(builder.Track()->outline);
    ASSERT_FALSE(pieces.empty());
    ExpectWithinTheMap(pieces);
    for (const double longitude : {-179.0, -90.0, 0.0, 90.0, 179.0})
        EXPECT_TRUE(InAny(pieces, {89.5, longitude})) << longitude;
    for (std::int32_t line = 2; line < 2400; line += 100) {
        const auto [latitude, longitude] = pass.TiePoint(line, kTiePoints / 2);
        EXPECT_TRUE(InAny(pieces, {latitude, longitude})) << line;
    }
    EXPECT_FALSE(InAny(pieces, {0, 80}));
    EXPECT_FALSE(InAny(pieces, {60, 80}));
}

} // namespace
} // namespace orbanex
