#include "coastlines/coastlines.h"
#include "kilometres.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace orbanex {
namespace {

double KilometresToNearestCoast(const GroundPoint& place)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (const EarthLine& coast : Coastlines())
        for (const GroundPoint& point : coast)
            nearest = std::min(nearest, test::KilometresBetween(place, point));
    return nearest;
}

// How many times the land's rings go round `place`, clockwise counted positive: 1 on land, 0 at
// sea or on a lake. Each edge goes the shorter way over the date line; for latitudes where no ring
// goes over it.
int TimesRoundOf(const GroundPoint& place)
{
    int times = 0;
    for (const EarthLine& ring : LandRings())
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const GroundPoint& a = ring[i];
            const GroundPoint& b = ring[(i + 1) % ring.size()];
            if ((a.latitude <= place.latitude) == (b.latitude <= place.latitude))
                continue;
            const double t = (place.latitude - a.latitude) / (b.latitude - a.latitude);
            const double span = std::remainder(b.longitude - a.longitude, 360.0);
            if (std::remainder(a.longitude + t * span, 360.0) > place.longitude)
                times += b.latitude < a.latitude ? 1 : -1;
        }
    return times;
}

// The data built in reads as make-coastlines wrote it: every ring and point, where the world is
// (capes within the kilometres the 1:50m coast is drawn to).
TEST(Coastlines, TheLandIsWhereTheWorldIs)
{
    std::size_t points = 0;
    for (const EarthLine& ring : LandRings())
        points += ring.size();
    EXPECT_EQ(LandRings().size(), 1421u);
    EXPECT_EQ(points, 59208u);
    const struct {
        const char* name;
        GroundPoint place;
        bool land;
    } places[] = {
        {"Paris", {48.85, 2.35}, true},           {"Alice Springs", {-23.7, 133.88}, true},
        {"the Caspian Sea", {42.0, 50.5}, false}, {"the Atlantic", {30, -40}, false},
        {"the Pacific", {0, -140}, false},
    };
    for (const auto& [name, place, land] : places)
        EXPECT_EQ(TimesRoundOf(place), land ? 1 : 0) << name;
    for (const GroundPoint cape : {GroundPoint{59.77, -43.9}, GroundPoint{-34.36, 18.47},
                                   GroundPoint{-55.98, -67.27}, GroundPoint{36.0, -5.6}})
        EXPECT_LT(KilometresToNearestCoast(cape), 25) << cape.latitude << " " << cape.longitude;
    EXPECT_GT(KilometresToNearestCoast({0, -140}), 500);
}

// The coasts leave out the map's cuts through the land: no coast runs along the date line or the
// south pole's latitude, while Antarctica's and Chukotka's coasts are there.
TEST(Coastlines, NoCoastAlongTheMapsEdges)
{
    std::size_t coastPoints = 0;
    for (const EarthLine& coast : Coastlines()) {
        ASSERT_GT(coast.size(), 1u);
        coastPoints += coast.size();
        for (std::size_t i = 1; i < coast.size(); ++i) {
            const GroundPoint& a = coast[i - 1];
            const GroundPoint& b = coast[i];
            EXPECT_FALSE(std::fabs(a.longitude) > 179.99 && std::fabs(b.longitude) > 179.99 &&
                         std::fabs(a.longitude - b.longitude) < 1)
                << a.latitude << " " << a.longitude;
            EXPECT_FALSE(a.latitude < -89.9 && b.latitude < -89.9) << a.longitude;
        }
    }
    EXPECT_GT(coastPoints, 58000u);
    EXPECT_LT(KilometresToNearestCoast({-77.85, 166.67}), 30); // McMurdo
    EXPECT_LT(KilometresToNearestCoast({66.0, -169.7}), 30);   // the Bering Strait
}

TEST(Coastlines, GraticuleEveryTenDegrees)
{
    const std::vector<EarthLine> lines = Graticule(10);
    ASSERT_EQ(lines.size(), 17u + 36u);
    EXPECT_DOUBLE_EQ(lines.front().front().latitude, -80);
    EXPECT_EQ(lines.front().size(), 1441u);
    EXPECT_DOUBLE_EQ(lines.back().front().longitude, 170);
    EXPECT_DOUBLE_EQ(lines.back().back().latitude, 90);
}

} // namespace
} // namespace orbanex
