#include "elementsets.h"
#include "kilometres.h"
#include "orbit/avhrrscan.h"
#include "picture/swathmap.h"

#include <cmath>
#include <gtest/gtest.h>
#include <utility>

namespace orbanex {
namespace {

constexpr int kLines = 3600;
constexpr int kLinesARow = 8;
const std::int64_t kNoon = 1'340'539'200'000; // 2012-06-24 12:00 UTC

ElementSet Noaa16()
{
    const std::string& set = test::kNoaa16SameDay;
    return ParseElementSet(set.substr(0, 69), set.substr(70, 69));
}

double LineMs(std::int64_t startMs, int line)
{
    return static_cast<double>(startMs) + (line - 1) * 1000.0 / 6;
}

// The rows of a picture of a ten-minute NOAA-16 pass, a row every eight lines, each with its
// line's scan where the AVHRR looked; none for the lines from `gapFrom` to `gapTo`, where the
// swath breaks off.
std::vector<SwathRow> RowsOf(std::int64_t startMs, int gapFrom = 0, int gapTo = 0)
{
    std::vector<double> pixels;
    for (int k = 0; k < kScanPoints; ++k)
        pixels.push_back(ScanPointPixel(k));
    const AvhrrScan scan(Noaa16(), pixels);
    std::vector<SwathRow> rows;
    bool gap = false;
    for (int line = 1; line <= kLines; line += kLinesARow) {
        if (line >= gapFrom && line <= gapTo) {
            gap = true;
            continue;
        }
        SwathRow& row = rows.emplace_back();
        row.row = (line - 1) / double{kLinesARow};
        row.afterGap = std::exchange(gap, false);
        EXPECT_TRUE(scan.Trace(LineMs(startMs, line), row.scan));
    }
    return rows;
}

GroundPoint LookedAt(std::int64_t startMs, int line, double pixel, double roll = 0)
{
    const AvhrrScan scan(Noaa16(), {pixel}, {roll, 0, 0});
    GroundPoint place;
    EXPECT_TRUE(scan.Trace(LineMs(startMs, line), {&place, 1}));
    return place;
}

struct PassCase {
    const char* name;
    int minutesAfterNoon;
};

void PrintTo(const PassCase& c, std::ostream* out)
{
    *out << c.name;
}

class SwathOfAPass : public testing::TestWithParam<PassCase> {};

// Any place the AVHRR looked at is found in its line's row and at its pixel: to a hundredth of a
// row and a tenth of a pixel, the scan's ends, where a pixel's ground grows fastest, included,
// whichever way the pass goes, over the poles and the date line.
TEST_P(SwathOfAPass, FindsWhereEachPlaceWasSeen)
{
    const std::int64_t start = kNoon + GetParam().minutesAfterNoon * 60'000;
    const SwathMap map(RowsOf(start));
    double worstRow = 0;
    double worstPixel = 0;
    for (int line = 1; line <= kLines; line += 37)
        for (const double pixel : {1.0, 3.5, 20.0, 45.0, 300.0, 1024.5, 1700.0, 2030.0, 2048.0}) {
            const auto spot = map.Find(LookedAt(start, line, pixel));
            ASSERT_TRUE(spot) << "line " << line << ", pixel " << pixel;
            worstRow = std::max(worstRow, std::fabs(spot->row - (line - 1.0) / kLinesARow));
            worstPixel = std::max(worstPixel, std::fabs(spot->pixel - pixel));
        }
    EXPECT_LT(worstRow, 0.01);
    EXPECT_LT(worstPixel, 0.1);
}

// Each spot of the picture is placed where the AVHRR looked from its line at its pixel: to 0.3 km
// (the rows' scans eight lines apart, the pixels between their points by the cubic).
TEST_P(SwathOfAPass, PlacesEachSpotWhereItWasSeen)
{
    const std::int64_t start = kNoon + GetParam().minutesAfterNoon * 60'000;
    const SwathMap map(RowsOf(start));
    double worst = 0;
    for (int line = 1; line <= 3593; line += 41)
        for (const double pixel : {1.0, 12.0, 45.0, 300.0, 1024.5, 2000.0, 2048.0}) {
            const auto place = map.PlaceAt({(line - 1.0) / kLinesARow, pixel});
            ASSERT_TRUE(place) << line << " " << pixel;
            worst = std::max(worst, test::KilometresBetween(*place, LookedAt(start, line, pixel)));
        }
    EXPECT_LT(worst, 0.3);
    EXPECT_FALSE(map.PlaceAt({-1, 1024}));
    EXPECT_FALSE(map.PlaceAt({10, 2049}));
    EXPECT_FALSE(map.PlaceAt({(kLines + 10.0) / kLinesARow, 1024}));
}

// Nothing is found beyond the swath: before its first line and after its last, beyond its edges,
// on the other side of the earth, and in rows whose lines had no places.
TEST_P(SwathOfAPass, FindsNothingBeyondIt)
{
    const std::int64_t start = kNoon + GetParam().minutesAfterNoon * 60'000;
    const SwathMap map(RowsOf(start, 1201, 1400));
    const AvhrrScan scan(Noaa16(), {1024.5});
    for (const int line : {-100, kLines + 100}) {
        GroundPoint place;
        ASSERT_TRUE(scan.Trace(LineMs(start, line), {&place, 1}));
        EXPECT_FALSE(map.Find(place)) << line;
    }
    // Five degrees further out than the first pixel and the last, from 850 km up.
    EXPECT_FALSE(map.Find(LookedAt(start, 600, 1, 0.09)));
    EXPECT_FALSE(map.Find(LookedAt(start, 600, 2048, -0.09)));
    const GroundPoint seen = LookedAt(start, 600, 1024.5);
    EXPECT_TRUE(map.Find(seen));
    EXPECT_FALSE(map.Find({-seen.latitude, std::remainder(seen.longitude + 180, 360.0)}));
    EXPECT_FALSE(map.Find(LookedAt(start, 1300, 1024.5)));
    EXPECT_TRUE(map.Find(LookedAt(start, 1150, 1024.5)));
}

// A line across the swath comes out in stretches: one where it crosses the swath, cut where the
// rows have no places.
TEST_P(SwathOfAPass, TracesALineAcrossIt)
{
    const std::int64_t start = kNoon + GetParam().minutesAfterNoon * 60'000;
    const SwathMap whole(RowsOf(start));
    const SwathMap gapped(RowsOf(start, 1201, 1400));
    // Along the nadir, from before the pass to after it, and across it at its middle.
    EarthLine along;
    for (int line = -200; line <= kLines + 200; line += 20)
        along.push_back(LookedAt(start, line, 1024.5));
    EarthLine across;
    for (double pixel = 1; pixel <= 2048; pixel += 32)
        across.push_back(LookedAt(start, 1800, pixel));
    EXPECT_EQ(whole.Trace(along, 10, 50).size(), 1u);
    EXPECT_EQ(gapped.Trace(along, 10, 50).size(), 2u);
    const auto pieces = whole.Trace(across, 10, 50);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces.front().size(), across.size());
}

INSTANTIATE_TEST_SUITE_P(Passes, SwathOfAPass,
                         testing::Values(PassCase{"SouthOverTheAtlantic", 0},
                                         PassCase{"OverTheSouthPoleByTheDateLine", 38},
                                         PassCase{"NorthOverThePole", 86}));

} // namespace
} // namespace orbanex
