#include "region.h"

#include "greatcircle.h"

#include <algorithm>
#include <cmath>

namespace orbanex {

namespace {

// The lines asked about are joined along great circles, each step straight in degrees to within
// this; a line's box is widened by this much for the circles, where they keep away from the poles.
constexpr double kStepToleranceKm = 0.25;
constexpr double kNearPole = 80;
constexpr double kStrayDegrees = 1;

PlanePoint Shifted(const GroundPoint& p, double shift)
{
    return {p.longitude + shift, p.latitude};
}

// A line that meets no edge lies all inside or all outside: its first point tells which.
bool CrossesPolygon(const EdgeIndex& polygon, std::span<const GroundPoint> points, double shift)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        if (polygon.Meets(Shifted(points[i - 1], shift), Shifted(points[i], shift)))
            return true;
    return polygon.Inside(Shifted(points.front(), shift));
}

void CheckPoint(const GroundPoint& point)
{
    if (!(std::fabs(point.latitude) <= 90) || !(std::fabs(point.longitude) <= 180))
        throw RegionOutOfRange();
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
    for (Ring& ring : rings) {
        // GeoJSON repeats the first corner at the end; the edges close by themselves here.
        if (ring.size() > 1 && ring.front().latitude == ring.back().latitude &&
            ring.front().longitude == ring.back().longitude)
            ring.pop_back();
        if (ring.size() < 3)
            throw RegionRefused("has a ring of fewer than three corners");
    }
    polygons_.emplace_back(rings);
}

bool Region::Crosses(std::span<const GroundPoint> points) const
{
    if (points.empty())
        return false;
    // Each longitude within 180 of the one before; the few steps beyond are brought back in
    // whole turns.
    const auto carry = [](std::vector<GroundPoint>& line) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            double step = line[i].longitude - line[i - 1].longitude;
            if (step > 180 || step < -180)
                step -= 360 * std::nearbyint(step / 360);
            line[i].longitude = line[i - 1].longitude + step;
        }
    };
    std::vector<GroundPoint> carried(points.begin(), points.end());
    carry(carried);
    double south = carried.front().latitude;
    double north = south;
    double west = carried.front().longitude;
    double east = west;
    for (const GroundPoint& point : carried) {
        south = std::min(south, point.latitude);
        north = std::max(north, point.latitude);
        west = std::min(west, point.longitude);
        east = std::max(east, point.longitude);
    }
    // The great circles between the points stray from the steps between them by a few kilometres
    // at most, but near a pole, which they may pass round: the box is widened by as much.
    const bool nearPole = north > kNearPole || south < -kNearPole;
    if (north > kNearPole)
        north = 90;
    if (south < -kNearPole)
        south = -90;
    const double across = nearPole ? 180 : kStrayDegrees;
    south -= kStrayDegrees;
    north += kStrayDegrees;
    west -= across;
    east += across;
    std::vector<GroundPoint> along;
    for (const EdgeIndex& polygon : polygons_)
        for (double shift = -720; shift <= 720; shift += 360) {
            if (!polygon.Overlaps(south, west + shift, north, east + shift))
                continue;
            if (along.empty()) {
                along = AlongTheEarth(carried, kStepToleranceKm, false);
                carry(along);
            }
            if (CrossesPolygon(polygon, along, shift))
                return true;
        }
    return false;
}

std::vector<std::vector<GroundPoint>> Region::Outlines(double step) const
{
    std::vector<std::vector<GroundPoint>> lines;
    for (const EdgeIndex& polygon : polygons_)
        for (std::size_t r = 0; r < polygon.RingCount(); ++r) {
            // Each ring's corners end with its first again.
            const std::span<const PlanePoint> ring = polygon.Ring(r);
            std::vector<GroundPoint>& line = lines.emplace_back();
            for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
                const PlanePoint& a = ring[i];
                const PlanePoint& b = ring[i + 1];
                const double across = b.x - a.x;
                const double up = b.y - a.y;
                const int steps = std::max(
                    1,
                    static_cast<int>(std::ceil(std::max(std::fabs(across), std::fabs(up)) / step)));
                for (int at = 0; at < steps; ++at) {
                    const double share = static_cast<double>(at) / steps;
                    line.push_back({a.y + share * up, std::remainder(a.x + share * across, 360.0)});
                }
            }
            line.push_back(line.front());
        }
    return lines;
}

} // namespace orbanex
