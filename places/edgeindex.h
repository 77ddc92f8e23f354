#pragma once

#include "orbit/groundpoint.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orbanex {

// A point of the plane of longitude (x) and latitude (y), in degrees.
struct PlanePoint {
    double x = 0;
    double y = 0;
};

// The edges of a polygon's rings, each running straight in longitude and latitude, filed in a grid
// of cells over the polygon's box by the cells they pass through. Whether a segment meets an edge
// costs the edges of the cells it passes through; whether a point lies inside, those of the cells
// east of it in its row. Neither costs every edge, so a region of a million points answers about
// as fast as a box. However the edges lie (long, diagonal, crowded), the grid holds no more than
// a few entries an edge.
class EdgeIndex {
public:
    EdgeIndex() = default;
    // Rings of three corners or more, each closed by itself (its last corner not repeated).
    explicit EdgeIndex(const std::vector<std::vector<GroundPoint>>& rings);

    // The rings as given, each closed by its first corner again.
    std::size_t RingCount() const { return ringStarts_.size() - 1; }
    std::span<const PlanePoint> Ring(std::size_t ring) const
    {
        return std::span(corners_).subspan(ringStarts_[ring],
                                           ringStarts_[ring + 1] - ringStarts_[ring]);
    }

    // Whether the box of the rings reaches into the box given, edges included.
    bool Overlaps(double south, double west, double north, double east) const
    {
        return south <= north_ && north >= south_ && west <= east_ && east >= west_;
    }

    // Whether `p` lies inside, even-odd over every ring, so that a point in a hole is outside.
    bool Inside(PlanePoint p) const;
    // Whether segment ab meets any edge, touching included.
    bool Meets(PlanePoint a, PlanePoint b) const;

private:
    // Cells `columns` by `rows` over the box, each listing the edges that pass through it.
    struct Grid {
        int columns = 1;
        int rows = 1;
        double cellWidth = 1;
        double cellHeight = 1;
        std::vector<std::uint32_t> starts; // cell c's edges are edges[starts[c]..starts[c + 1])
        std::vector<std::uint32_t> edges;
    };

    // The grid of `columns` by `rows` cells, or a coarser one where its entries would be many.
    Grid MakeGrid(int columns, int rows) const;
    // Calls visit(k) for each edge k, from corner k to corner k + 1.
    template <typename Visit> void ForEachEdge(Visit visit) const;
    // Calls visit(cell) for every cell of `grid` that segment ab passes through, and perhaps a
    // few beside them; stops when it returns true, and says whether it did.
    template <typename Visit>
    bool ForEachCell(const Grid& grid, PlanePoint a, PlanePoint b, Visit visit) const;

    // Every ring's corners and then its first corner again: edge k runs from corner k to k + 1,
    // but for the last corner of each ring. Ring r's corners start at ringStarts_[r].
    std::vector<PlanePoint> corners_;
    std::vector<std::uint32_t> ringStarts_{0};
    double west_ = 0;
    double south_ = 0;
    double east_ = 0;
    double north_ = 0;
    Grid cells_;
};

} // namespace orbanex
