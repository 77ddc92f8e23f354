/*
 * Checks which lines of ground points a Region counts as crossed, and which shapes it refuses to
 * hold. Regions are built as boxes, as polygons of rings, or from GeoJSON text, and are then asked
 * through Crosses. Small tables pin down the date line, the poles, holes and great circles. A
 * slower search over every edge then serves as the reference for thousands of generated lines.
 * Points here are {latitude, longitude}, while GeoJSON text puts longitude first.
 */
#include "places/geojsonregion.h"
#include "places/greatcircle.h"
#include "places/region.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace orbanex {
namespace {

struct Case {
    const char* what;
    std::vector<GroundPoint> scan;
    bool crosses;
};

// A box over northern Europe and one over the date line, against scans as lines of points.
TEST(Region, BoxesAgainstScans)
{
    const Region europe = Region::Box(50, -10, 60, 20);
    // Box takes south, west, north, east. A west greater than the east means the box runs over the
    // date line, so this one is 20 degrees wide, not 340.
    const Region pacific = Region::Box(-10, 170, 10, -170);
    // The scan passing through has both ends outside, so only its step can find the box. Its great
    // circle peaks near latitude 60.2 at longitude 5, above the north side, but meets the west
    // side at about 59.3. The scan that ends at latitude 50 only touches the south side, and
    // touching counts as crossing.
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
    // A step from 160 to -160 goes the short way, 40 degrees over the date line, and not 320
    // degrees back through longitude 0.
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
    // Latitude climbs from 80 to 90 along longitude 20, then falls from 89 to 80 along -160.
    std::vector<GroundPoint> overThePole;
    for (int i = 0; i <= 20; ++i)
        overThePole.push_back(i <= 10 ? GroundPoint{80.0 + i, 20} : GroundPoint{100.0 - i, -160});
    EXPECT_TRUE(Region::Box(88, -180, 90, 180).Crosses(overThePole));
    EXPECT_TRUE(Region::Box(80, -170, 85, -150).Crosses(overThePole));
    // Longitudes 60 to 100 lie between 20 and -160, but the path changes longitude only at the
    // pole, so it must not seem to sweep across this box at latitudes 80 to 85.
    EXPECT_FALSE(Region::Box(80, 60, 85, 100).Crosses(overThePole));
}

// A polygon with a hole: a scan inside the hole misses it, one across the ring crosses.
TEST(Region, PolygonWithAHole)
{
    Region ring;
    // The outer ring repeats its first corner at the end and the hole does not; AddPolygon takes
    // both forms.
    ring.AddPolygon(
        {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}, {{3, 3}, {3, 7}, {7, 7}, {7, 3}}});
    EXPECT_FALSE(ring.Crosses(std::vector<GroundPoint>{{4, 4}, {6, 6}}));
    EXPECT_TRUE(ring.Crosses(std::vector<GroundPoint>{{4, 4}, {4, 8}}));
    // A lone point has no step to cross an edge with, so it counts only because it lies inside the
    // ring and outside the hole.
    EXPECT_TRUE(ring.Crosses(std::vector<GroundPoint>{{1, 1}}));
}

// Whether a line of points crosses the rings, every point and every pair of edges tried.
bool CrossesByEveryEdge(const std::vector<Region::Ring>& rings,
                        const std::vector<GroundPoint>& line)
{
    // The cross product of a-b and a-c, with longitude as x and latitude as y: positive when c
    // lies to the left of the way from a to b, zero when the three are in line. For a {0, 0}, b
    // {0, 10} and c {5, 5} it is 10 * 5 - 0 * 5 = 50.
    const auto turn = [](GroundPoint a, GroundPoint b, GroundPoint c) {
        return (b.longitude - a.longitude) * (c.latitude - a.latitude) -
               (b.latitude - a.latitude) * (c.longitude - a.longitude);
    };
    // Tests only the rectangle around a and b, so it says that c is on the edge only where turn
    // has already given zero.
    const auto within = [](GroundPoint a, GroundPoint b, GroundPoint c) {
        return std::min(a.longitude, b.longitude) <= c.longitude &&
               c.longitude <= std::max(a.longitude, b.longitude) &&
               std::min(a.latitude, b.latitude) <= c.latitude &&
               c.latitude <= std::max(a.latitude, b.latitude);
    };
    const auto meet = [&](GroundPoint a, GroundPoint b, GroundPoint c, GroundPoint d) {
        const double abc = turn(a, b, c), abd = turn(a, b, d);
        const double cda = turn(c, d, a), cdb = turn(c, d, b);
        // Each segment's ends must lie strictly on opposite sides of the other segment. Ends that
        // lie exactly on the other segment give a zero and are left to the touching test below.
        if (((abc > 0 && abd < 0) || (abc < 0 && abd > 0)) &&
            ((cda > 0 && cdb < 0) || (cda < 0 && cdb > 0)))
            return true;
        return (abc == 0 && within(a, b, c)) || (abd == 0 && within(a, b, d)) ||
               (cda == 0 && within(c, d, a)) || (cdb == 0 && within(c, d, b));
    };
    for (const GroundPoint& p : line) {
        bool inside = false;
        // Counts the edges east of the point over all rings together, an odd count meaning inside.
        // In the polygon with a hole above, {4, 4} has the hole's edge at longitude 7 and the
        // outer one at 10, so it is outside; {1, 1} has only the outer one. Starting j at the last
        // corner closes a ring that does not repeat its first.
        for (const Region::Ring& ring : rings)
            for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
                const GroundPoint a = ring[i], b = ring[j];
                // Comparing with > on both ends counts a corner shared by two edges consistently,
                // and skips edges of constant latitude, which would otherwise divide by zero.
                if ((a.latitude > p.latitude) != (b.latitude > p.latitude) &&
                    p.longitude < (b.longitude - a.longitude) * (p.latitude - a.latitude) /
                                          (b.latitude - a.latitude) +
                                      a.longitude)
                    inside = !inside;
            }
        if (inside)
            return true;
    }
    // Reached only when no point is inside, so what remains is a step that cuts or touches an
    // edge. A line of one point has no steps and ends as false.
    for (std::size_t i = 1; i < line.size(); ++i)
        for (const Region::Ring& ring : rings)
            for (std::size_t k = 0, j = ring.size() - 1; k < ring.size(); j = k++)
                if (meet(line[i - 1], line[i], ring[j], ring[k]))
                    return true;
    return false;
}

// A line between two points runs along the great circle between them, as a scan meets the ground:
// poleward of the straight step in degrees, into a box that the step misses, by the pole as by the
// middle latitudes.
TEST(Region, LinesRunAlongGreatCircles)
{
    struct Case {
        Region box;
        GroundPoint from;
        GroundPoint to;
    };
    // In the last case the great circle from {49.9, -20} to {49.9, 20} rises to about 51.6 and
    // meets the box's sides at about 51.2, although both ends lie south of it.
    const Case cases[] = {
        {Region::Box(-90, 0, -86, 60), {-85.9, 0}, {-85.9, 60}},
        {Region::Box(86, 170, 90, -170), {85.9, 160}, {85.9, -160}},
        {Region::Box(50, -10, 51.5, 10), {49.9, -20}, {49.9, 20}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.box.Crosses(std::vector<GroundPoint>{c.from, c.to}))
            << c.from.latitude << " " << c.from.longitude;
        // The same step beside the box, equatorward, misses it.
        const double away = c.from.latitude > 0 ? -2 : 2;
        // Moved 2 degrees, the last case starts at 47.9 and rises only to about 49.7, still short
        // of the box's south side at 50.
        EXPECT_FALSE(c.box.Crosses(std::vector<GroundPoint>{
            {c.from.latitude + away, c.from.longitude}, {c.to.latitude + away, c.to.longitude}}));
    }
}

// A region of many points answers as one that tries every edge would, whatever its shape: a
// crinkled coast with a hole, a star of long spikes, a thin sliver, lines through and beside them,
// lines along the box's own edges and single points.
TEST(Region, ManyPointsAnswerAsEveryEdgeWould)
{
    // A fixed seed gives the same shapes and lines on every run, so a reported line number can be
    // found again. Adding or reordering calls to roll changes all that follows.
    std::uint32_t dice = 7;
    const auto roll = [&dice](double from, double to) {
        // Unsigned arithmetic wraps at 32 bits by design. The top 24 bits divided by 2^24 give a
        // fraction from 0 to just under 1; the low bits of such a generator repeat too soon to be
        // used.
        dice = dice * 1664525 + 1013904223;
        return from + (to - from) * (dice >> 8) / 16777216.0;
    };
    std::vector<std::vector<Region::Ring>> shapes;
    Region::Ring coast;
    Region::Ring hole;
    for (int i = 0; i < 3000; ++i) {
        const double angle = 2 * 3.14159265358979 * i / 3000;
        // The radius stays between 4.2 and 5.8, well outside the hole's 1.5 by 2 degrees, so the
        // two rings never meet.
        const double radius = 5 + roll(-0.8, 0.8);
        coast.push_back({55 + radius * std::sin(angle), 10 + radius * 1.6 * std::cos(angle)});
        if (i % 10 == 0)
            hole.push_back({55 + 1.5 * std::sin(-angle), 10 + 2 * std::cos(-angle)});
    }
    shapes.push_back({coast, hole});
    Region::Ring star;
    for (int i = 0; i < 400; ++i) {
        const double angle = 2 * 3.14159265358979 * i / 400;
        // Even corners reach out 20 degrees and odd ones fall back to 0.5, which makes 200 spikes
        // with narrow gaps where a line is near the shape yet outside.
        const double radius = i % 2 == 0 ? 20 : 0.5;
        star.push_back({radius * std::sin(angle), 100 + radius * std::cos(angle)});
    }
    shapes.push_back({star});
    shapes.push_back({{{10, 0}, {10, 30}, {10.001, 30}, {10.001, 0}}});
    shapes.push_back({{{50, -10}, {50, 20}, {60, 20}, {60, -10}}});
    for (const std::vector<Region::Ring>& rings : shapes) {
        Region region;
        region.AddPolygon(rings);
        // The outer ring alone gives the bounds, since a hole lies within it. Plain minimum and
        // maximum work because none of these shapes crosses the date line.
        double south = 90, west = 180, north = -90, east = -180;
        for (const GroundPoint& p : rings.front()) {
            south = std::min(south, p.latitude);
            north = std::max(north, p.latitude);
            west = std::min(west, p.longitude);
            east = std::max(east, p.longitude);
        }
        int crossing = 0;
        for (int i = 0; i < 3000; ++i) {
            std::vector<GroundPoint> line;
            // Every seventh line is a single point; the others have 2 to 41 points.
            const int points = i % 7 == 0 ? 1 : 2 + i % 40;
            GroundPoint at{roll(south - 2, north + 2), roll(west - 2, east + 2)};
            // Starting exactly on a corner tries the touching cases, which random positions would
            // hardly ever hit.
            if (i % 11 == 0)
                at = rings.front()[static_cast<std::size_t>(i) % rings.front().size()];
            const double step = roll(0.01, 1.5);
            const double heading = roll(0, 6.3);
            for (int k = 0; k < points; ++k)
                line.push_back({at.latitude + k * step * std::sin(heading),
                                at.longitude + k * step * std::cos(heading)});
            if (i % 13 == 0) // along the box's south side
                line = {{south, west - 1}, {south, east + 1}};
            // The line runs along great circles, as a scan does.
            const bool expected = CrossesByEveryEdge(rings, AlongTheEarth(line, 0.25, false));
            crossing += expected ? 1 : 0;
            // The region gets the bare points and must follow the great circles itself, while the
            // reference was given the line already laid along the earth.
            ASSERT_EQ(region.Crosses(line), expected)
                << "shape of " << rings.front().size() << " corners, line " << i;
        }
        // Both answers must come up often among the 3000 lines, or a Region that always gave the
        // same one could pass.
        EXPECT_GT(crossing, 100) << rings.front().size();
        EXPECT_LT(crossing, 2900) << rings.front().size();
    }
}

TEST(Region, RefusesImpossibleRegions)
{
    // Takes a callable so that the region is built inside the try. Any other exception passes
    // through and fails the test.
    const auto refused = [](auto make) {
        try {
            make();
        } catch (const RegionRefused&) {
            return true;
        }
        return false;
    };
    EXPECT_TRUE(refused([] { Region::Box(60, 0, 50, 10); }));
    // A west equal to the east is refused, whereas a west greater than the east is a box over the
    // date line.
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
    const std::string west = "[[[170,-10],[180,-10],[180,10],[170,10],[170,-10]]]";
    const std::string east = "[[[-180,-10],[-170,-10],[-170,10],[-180,10],[-180,-10]]]";
    const std::string multi =
        R"({"type":"MultiPolygon","coordinates":[)" + west + "," + east + "]}";
    // All brackets nested under "properties" must be read past, 1000 deep here, although nesting
    // elsewhere is refused beyond 64 levels. The last text has one half in each Feature, so the
    // areas of all Features must be joined.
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
        EXPECT_TRUE(region.Crosses(std::vector<GroundPoint>{{0, 175}})) << text;
        EXPECT_TRUE(region.Crosses(std::vector<GroundPoint>{{0, -175}})) << text;
        EXPECT_TRUE(region.Crosses(std::vector<GroundPoint>{{0, 160}, {0, -160}})) << text;
        // Longitude 0 would be inside if the halves were taken as one box running the long way
        // round.
        EXPECT_FALSE(region.Crosses(std::vector<GroundPoint>{{0, 0}})) << text;
    }
}

TEST(Region, RefusesWhatIsNotAnArea)
{
    // Bytes are counted from 1. Bad syntax is reported ahead of a bad shape: the text ending in x
    // also has an unclosed ring, but the message names the x at byte 56. GeoJSON rings must be
    // closed, unlike those given to AddPolygon, and a number too large for a double is refused as
    // no JSON value.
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
        {R"({"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,0]],[5]]})",
         "has a position that is not [longitude, latitude]"},
        {R"({"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,0],7]]})",
         "has a position that is not [longitude, latitude]"},
        {R"({"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1e999],[0,0]]]})",
         "is not GeoJSON: no JSON value at byte 54"},
        {std::string(100000, '['), "is not GeoJSON: nested deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        try {
            RegionFromGeoJson(c.text);
            // Reached only if the text was accepted. The text is cut to 80 characters because one
            // case is 100000 long.
            ADD_FAILURE() << c.text.substr(0, 80);
        } catch (const RegionRefused& refused) {
            EXPECT_EQ(refused.what(), c.why) << c.text.substr(0, 80);
        }
    }
}

} // namespace
} // namespace orbanex
