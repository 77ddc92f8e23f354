#pragma once

#include "edgeindex.h"
#include "orbit/groundpoint.h"

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace orbanex {

// Why a region cannot be taken, said so that it can follow "region ".
class RegionRefused : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A region with a point beyond latitude 90 or longitude 180.
class RegionOutOfRange : public RegionRefused {
public:
    RegionOutOfRange()
        : RegionRefused("has a point beyond latitude 90 or longitude 180")
    {
    }
};

// An area of the earth: one or more polygons whose edges run straight in longitude and latitude,
// as GeoJSON draws them. A polygon's first ring is its outline and the others its holes.
class Region {
public:
    using Ring = std::vector<GroundPoint>;

    // SOUTH,WEST,NORTH,EAST in degrees; west beyond east crosses the date line.
    static Region Box(double south, double west, double north, double east);
    // Rings in GeoJSON's order, each of three corners or more, longitudes within +-180.
    void AddPolygon(std::vector<Ring> rings);

    // Whether a line of points, each joined to the next along the great circle between them, as
    // a scan meets the ground, touches the region anywhere.
    bool Crosses(std::span<const GroundPoint> points) const;

    // Every ring of the region as a closed line, its last point its first, each edge drawn
    // straight in longitude and latitude with a point every `step` degrees or less.
    std::vector<std::vector<GroundPoint>> Outlines(double step) const;

private:
    void Add(std::vector<Ring> rings);

    // Each polygon's rings, their edges filed by where they lie.
    std::vector<EdgeIndex> polygons_;
};

} // namespace orbanex
