/*
 * Holds polygons in degrees of latitude and longitude and tells whether a line of ground points
 * meets them. Box and AddPolygon check their points and hand the rings to Add, which stores each
 * polygon with its bounds; Crosses skips by those bounds before the exact ring tests. Geometry is
 * flat, longitude as x and latitude as y, so longitudes may run past 180 inside and are matched by
 * whole turns of 360. Outlines gives the rings back as closed lines, with longitudes within 180
 * again.
 */
#include "region.h"

#include <algorithm>
#include <cmath>

namespace orbanex {

namespace {

struct Point {
    double x = 0; // longitude
    double y = 0; // latitude
};

Point Shifted(const GroundPoint& p, double shift)
{
    return {p.longitude + shift, p.latitude};
}

// Cross product of ab and ac: positive when c lies left of a to b, negative when right, 0 when the
// three are in one line.
double Turn(Point a, Point b, Point c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Only a test against the box around a and b; it means "on the segment" once Turn has given 0 for
// the three points.
bool Between(Point a, Point b, Point c)
{
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
           c.y <= std::max(a.y, b.y);
}

// Whether segments ab and cd meet, touching included.
bool Meet(Point a, Point b, Point c, Point d)
{
    const double abc = Turn(a, b, c);
    const double abd = Turn(a, b, d);
    const double cda = Turn(c, d, a);
    const double cdb = Turn(c, d, b);
    // A true crossing has the ends of each segment strictly on opposite sides of the other; an end
    // that just touches gives a 0 and is left to the test below.
    if (((abc > 0 && abd < 0) || (abc < 0 && abd > 0)) &&
        ((cda > 0 && cdb < 0) || (cda < 0 && cdb > 0)))
        return true;
    return (abc == 0 && Between(a, b, c)) || (abd == 0 && Between(a, b, d)) ||
           (cda == 0 && Between(c, d, a)) || (cdb == 0 && Between(c, d, b));
}

// Even-odd over every ring, so that a point in a hole is outside.
bool Inside(const std::vector<Region::Ring>& rings, Point p)
{
    bool inside = false;
    for (const Region::Ring& ring : rings) {
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const Point a = Shifted(ring[i], 0);
            const Point b = Shifted(ring[j], 0);
            // Counts the edges east of p. One strict and one non-strict side in latitude makes a
            // corner shared by two edges count once, and skips level edges, which would divide by
            // zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
    }
    return inside;
}

void CheckPoint(const GroundPoint& point)
{
    // Written as negated comparisons so that NaN is refused too.
    if (!(std::fabs(point.latitude) <= 90) || !(std::fabs(point.longitude) <= 180))
        throw RegionRefused("has a point beyond latitude 90 or longitude 180");
}

} // namespace

Region Region::Box(double south, double west, double north, double east)
{
    CheckPoint({south, west});
    CheckPoint({north, east});
    if (south >= north)
        throw RegionRefused("south must be below north");
    if (west == east)
        throw RegionRefused("west and east must differ");
    // Past the date line the box's east side is carried on beyond 180.
    if (west > east)
        east += 360;
    Region region;
    // Goes to Add directly, since AddPolygon would refuse an east side carried past 180: west 170
    // and east -170 are stored as 170 to 190.
    region.Add({{{south, west}, {south, east}, {north, east}, {north, west}}});
    return region;
}

void Region::AddPolygon(std::vector<Ring> rings)
{
    for (const Ring& ring : rings)
        for (const GroundPoint& point : ring)
            CheckPoint(point);
    Add(std::move(rings));
}

void Region::Add(std::vector<Ring> rings)
{
    if (rings.empty())
        throw RegionRefused("has a polygon without an outline");
    Polygon polygon;
    // The bounds start inside out, so the first corner sets all four.
    polygon.south = 90;
    polygon.north = -90;
    polygon.west = 1e9;
    polygon.east = -1e9;
    for (Ring& ring : rings) {
        // GeoJSON repeats the first corner at the end; the edges close by themselves here.
        if (ring.size() > 1 && ring.front().latitude == ring.back().latitude &&
            ring.front().longitude == ring.back().longitude)
            ring.pop_back();
        if (ring.size() < 3)
            throw RegionRefused("has a ring of fewer than three corners");
        for (const GroundPoint& point : ring) {
            polygon.south = std::min(polygon.south, point.latitude);
            polygon.north = std::max(polygon.north, point.latitude);
            polygon.west = std::min(polygon.west, point.longitude);
            polygon.east = std::max(polygon.east, point.longitude);
        }
    }
    polygon.rings = std::move(rings);
    // Reached only when every ring has passed, so a refused polygon leaves the region as it was.
    polygons_.push_back(std::move(polygon));
}

bool Region::CrossesPolygon(const Polygon& polygon, std::span<const GroundPoint> points,
                            double shift)
{
    // Finds a line lying wholly inside, which meets no edge; the edge test below finds one that
    // passes through with no point inside.
    for (const GroundPoint& point : points)
        if (Inside(polygon.rings, Shifted(point, shift)))
            return true;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point a = Shifted(points[i - 1], shift);
        const Point b = Shifted(points[i], shift);
        for (const Ring& ring : polygon.rings)
            for (std::size_t k = 0, j = ring.size() - 1; k < ring.size(); j = k++)
                if (Meet(a, b, Shifted(ring[j], 0), Shifted(ring[k], 0)))
                    return true;
    }
    return false;
}

bool Region::Crosses(std::span<const GroundPoint> points) const
{
    if (points.empty())
        return false;
    std::vector<GroundPoint> carried(points.begin(), points.end());
    double south = carried.front().latitude;
    double north = south;
    double west = carried.front().longitude;
    double east = west;
    for (std::size_t i = 1; i < carried.size(); ++i) {
        // Each step takes the shorter way round, so the line stays unbroken over the date line:
        // 179 then -179 becomes 179 then 181.
        carried[i].longitude =
            carried[i - 1].longitude +
            std::remainder(carried[i].longitude - carried[i - 1].longitude, 360.0);
        south = std::min(south, carried[i].latitude);
        north = std::max(north, carried[i].latitude);
        west = std::min(west, carried[i].longitude);
        east = std::max(east, carried[i].longitude);
    }
    for (const Polygon& polygon : polygons_) {
        if (north < polygon.south || south > polygon.north)
            continue;
        // The line and the polygon may be whole turns apart: a point at -175 meets a box from 170
        // to 190 only when shifted by 360, to 185.
        for (double shift = -720; shift <= 720; shift += 360)
            if (east + shift >= polygon.west && west + shift <= polygon.east &&
                CrossesPolygon(polygon, carried, shift))
                return true;
    }
    return false;
}

// Splits each edge so that neither coordinate moves more than `step` degrees, which must be above
// zero, between points. An edge 25 degrees across with a step of 10 gets 3 parts.
std::vector<std::vector<GroundPoint>> Region::Outlines(double step) const
{
    std::vector<std::vector<GroundPoint>> lines;
    for (const Polygon& polygon : polygons_)
        for (const Ring& ring : polygon.rings) {
            std::vector<GroundPoint>& line = lines.emplace_back();
            for (std::size_t i = 0; i < ring.size(); ++i) {
                const GroundPoint& a = ring[i];
                const GroundPoint& b = ring[(i + 1) % ring.size()];
                const double across = b.longitude - a.longitude;
                const double up = b.latitude - a.latitude;
                const int steps = std::max(
                    1,
                    static_cast<int>(std::ceil(std::max(std::fabs(across), std::fabs(up)) / step)));
                // The edge's end is left out because the next edge starts with it; the last edge's
                // end is the first point, added after the loop.
                for (int at = 0; at < steps; ++at) {
                    const double share = static_cast<double>(at) / steps;
                    line.push_back({a.latitude + share * up,
                                    std::remainder(a.longitude + share * across, 360.0)});
                }
            }
            line.push_back(line.front());
        }
    return lines;
}

} // namespace orbanex
