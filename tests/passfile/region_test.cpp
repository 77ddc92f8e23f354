/*
 * Checks which scans a Region takes and which areas it refuses, whether the area is given as a
 * box, as polygon rings or as GeoJSON text. A scan is a row of ground points, and Crosses must
 * treat it as a connected line, since several cases have no point inside the area. Boxes over the
 * date line, scans over the pole and polygons with holes cover the geometry. The GeoJSON tests
 * feed RegionFromGeoJson several spellings of one area, then texts that must raise RegionRefused
 * with an exact message.
 */
#include "passfile/geojsonregion.h"
#include "passfile/region.h"

#include <gtest/gtest.h>
#include <vector>

namespace orbanex {
namespace {

// The points run in scan order and each is latitude first, then longitude.
struct Case {
    const char* what;
    std::vector<GroundPoint> scan;
    bool crosses;
};

// A box over northern Europe and one over the date line, against scans as lines of points.
TEST(Region, BoxesAgainstScans)
{
    // The sides go south, west, north, east.
    const Region europe = Region::Box(50, -10, 60, 20);
    // A west side greater than the east one means the box runs over the date line: 170 to -170 is
    // 20 degrees wide, not 340.
    const Region pacific = Region::Box(-10, 170, 10, -170);
    // Points are joined the short way round: 170 to -170 crosses the date line and does not sweep
    // back over Europe. A scan that ends exactly on a side counts as crossing.
    const std::vector<Case> europeCases = {
        {"a scan wholly inside", {{55, 0}, {55, 10}}, true},
        {"a scan passing through, no point inside", {{55, -30}, {55, 40}}, true},
        {"a scan ending on the south side", {{40, 5}, {50, 5}}, true},
        {"a scan north of it", {{61, -30}, {61, 40}}, false},
        {"a scan a world away", {{55, 100}, {55, 130}}, false},
        {"a scan over the date line, far east", {{55, 170}, {55, -170}}, false},
    };
    for (const Case& c : europeCases)
        EXPECT_EQ(europe.Crosses(c.scan), c.crosses) << c.what;
    // The same rule from the other side: 160 to -160 passes through the box though neither end is
    // in it.
    const std::vector<Case> pacificCases = {
        {"a scan over the date line", {{0, 160}, {0, -160}}, true},
        {"a scan west of the date line, inside", {{0, 175}, {0, 178}}, true},
        {"a scan east of the date line, inside", {{0, -178}, {0, -175}}, true},
        {"a scan on the other side of the earth", {{0, -10}, {0, 10}}, false},
        {"a scan beyond the box's east", {{0, -160}, {0, -150}}, false},
    };
    for (const Case& c : pacificCases)
        EXPECT_EQ(pacific.Crosses(c.scan), c.crosses) << c.what;
}

// A scan over the pole swings through every longitude; a box round the pole takes it, and one
// beside the scan's path does not.
TEST(Region, ScansOverThePole)
{
    std::vector<GroundPoint> overThePole;
    // Climbs from 80 to 90 degrees north along 20 east, then comes down to 80 along 160 west, the
    // opposite meridian.
    for (int i = 0; i <= 20; ++i)
        overThePole.push_back(i <= 10 ? GroundPoint{80.0 + i, 20} : GroundPoint{100.0 - i, -160});
    // From -180 to 180 is the full circle, not a box without width.
    EXPECT_TRUE(Region::Box(88, -180, 90, 180).Crosses(overThePole));
    // Holds the way down, at 160 west between latitudes 85 and 80.
    EXPECT_TRUE(Region::Box(80, -170, 85, -150).Crosses(overThePole));
    // Lies between the two meridians, but the scan only changes longitude at the pole, far north
    // of 85.
    EXPECT_FALSE(Region::Box(80, 60, 85, 100).Crosses(overThePole));
}

// A polygon with a hole: a scan inside the hole misses it, one across the ring crosses.
TEST(Region, PolygonWithAHole)
{
    // The first ring is the outline and the next one a hole. The outline repeats its first point
    // and the hole does not, so AddPolygon has to take both forms.
    Region ring;
    ring.AddPolygon(
        {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, {{3, 3}, {3, 7}, {7, 7}, {7, 3}}});
    EXPECT_FALSE(ring.Crosses(std::vector<GroundPoint>{{4, 4}, {6, 6}}));
    // Starts in the hole and leaves it at longitude 7, so its end at 8 lies in the ring around it.
    EXPECT_TRUE(ring.Crosses(std::vector<GroundPoint>{{4, 4}, {4, 8}}));
    // A single point is a scan too.
    EXPECT_TRUE(ring.Crosses(std::vector<GroundPoint>{{1, 1}}));
}

TEST(Region, RefusesImpossibleRegions)
{
    // Only RegionRefused counts as a refusal; another exception leaves the lambda and fails the
    // test.
    const auto refused = [](auto make) {
        try {
            make();
        } catch (const RegionRefused&) {
            return true;
        }
        return false;
    };
    // In turn: south above north, no width, a latitude below -90, a longitude above 180, a ring of
    // two points, and a ring with a point at longitude 200.
    EXPECT_TRUE(refused([] { Region::Box(60, 0, 50, 10); }));
    EXPECT_TRUE(refused([] { Region::Box(50, 10, 60, 10); }));
    EXPECT_TRUE(refused([] { Region::Box(-91, 0, 0, 10); }));
    EXPECT_TRUE(refused([] { Region::Box(0, 0, 10, 181); }));
    EXPECT_TRUE(refused([] { Region().AddPolygon({{{0, 0}, {1, 1}}}); }));
    EXPECT_TRUE(refused([] { Region().AddPolygon({{{0, 0}, {1, 1}, {0, 200}}}); }));
}

// GeoJSON's ways of drawing an area, each read as the same region: a box over the date line,
// as a MultiPolygon cut at it, as a Feature and in a FeatureCollection; with the byte order mark
// Notepad writes, escapes in its names, and properties of any depth.
TEST(Region, ReadFromGeoJson)
{
    // GeoJSON puts longitude first, the reverse of GroundPoint, and wants each ring closed.
    const std::string west = "[[[170,-10],[180,-10],[180,10],[170,10],[170,-10]]]";
    const std::string east = "[[[-180,-10],[-170,-10],[-170,10],[-180,10],[-180,-10]]]";
    const std::string multi =
        R"({"type":"MultiPolygon","coordinates":[)" + west + "," + east + "]}";
    const std::string texts[] = {
        multi,
        "\xEF\xBB\xBF" + multi,
        R"({"type":"Multi\u0050olygon","coordinates":[)" + west + "," + east + "]}",
        R"({"type":"Feature","properties":{"deep":)" + std::string(1000, '[') +
            std::string(1000, ']') + R"(},"geometry":)" + multi + "}",
        R"({"type":"Feature","properties":{"name":"Fiji \"east\""},"geometry":)" + multi + "}",
        R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":null,)"
        R"("geometry":{"type":"Polygon","coordinates":)" +
            west + R"(}},{"type":"Feature","geometry":{"type":"Polygon","coordinates":)" + east +
            "}}]}",
    };
    for (const std::string& text : texts) {
        const Region region = RegionFromGeoJson(text);
        // One point in each half, a scan across both, and a point far away show that neither half
        // was lost.
        EXPECT_TRUE(region.Crosses(std::vector<GroundPoint>{{0, 175}})) << text;
        EXPECT_TRUE(region.Crosses(std::vector<GroundPoint>{{0, -175}})) << text;
        EXPECT_TRUE(region.Crosses(std::vector<GroundPoint>{{0, 160}, {0, -160}})) << text;
        EXPECT_FALSE(region.Crosses(std::vector<GroundPoint>{{0, 0}})) << text;
    }
}

TEST(Region, RefusesWhatIsNotAnArea)
{
    // Byte positions in the messages count from 1: in the second text the stray x is the 56th
    // byte.
    const struct {
        std::string text;
        std::string why;
    } cases[] = {
        {"", "is not GeoJSON: no JSON value at byte 1"},
        {R"({"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1]]]} x)",
         "is not GeoJSON: no JSON value at byte 56"},
        {"[1,2]", "is not GeoJSON: not a JSON object"},
        {R"({"type":"Point","coordinates":[0,0]})",
         "has a geometry other than a Polygon or MultiPolygon: Point"},
        {R"({"type":"FeatureCollection","features":[]})", "has no Features"},
        {R"({"type":"Polygon","coordinates":[[[0,0],[1,"a"],[1,1]]]})",
         "has a position that is not [longitude, latitude]"},
        {R"({"type":"Polygon","coordinates":[[[0,0],[1,0],[1,95],[0,0]]]})",
         "has a point beyond latitude 90 or longitude 180"},
        {R"({"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1]]]})",
         "has a ring whose last position is not its first: GeoJSON closes each ring so"},
        {R"({"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],null,[0,0]]]})",
         "has a position that is not [longitude, latitude]"},
        {R"({"type":"Polygon","coordinates":[[0,0],[1,0],[1,1],[0,0]]})",
         "has a polygon without rings"},
        {R"({"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1e999],[0,0]]]})",
         "is not GeoJSON: no JSON value at byte 54"},
        {std::string(100000, '['), "is not GeoJSON: nested deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        try {
            RegionFromGeoJson(c.text);
            // Reached only when nothing was thrown, which would otherwise pass unnoticed. The text
            // is cut to 80 characters because one case is 100000 long.
            ADD_FAILURE() << c.text.substr(0, 80);
        } catch (const RegionRefused& refused) {
            EXPECT_EQ(refused.what(), c.why) << c.text.substr(0, 80);
        }
    }
}

} // namespace
} // namespace orbanex
