#include "edgeindex.h"

#include <algorithm>
#include <cmath>

namespace orbanex {

namespace {

// A segment is followed through the cells with this much room, in cells, for the rounding of
// where it crosses from one to the next.
constexpr double kRoom = 1e-7;
// The most cells a side of the grid has, and the entries it may hold for each edge before its
// cells are made coarser.
constexpr int kMostCellsASide = 2048;
constexpr std::size_t kMostEntriesPerEdge = 12;

double Turn(PlanePoint a, PlanePoint b, PlanePoint c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool Between(PlanePoint a, PlanePoint b, PlanePoint c)
{
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
           c.y <= std::max(a.y, b.y);
}

// Whether segments ab and cd meet, touching included.
bool Meet(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d)
{
    const double abc = Turn(a, b, c);
    const double abd = Turn(a, b, d);
    const double cda = Turn(c, d, a);
    const double cdb = Turn(c, d, b);
    if (((abc > 0 && abd < 0) || (abc < 0 && abd > 0)) &&
        ((cda > 0 && cdb < 0) || (cda < 0 && cdb > 0)))
        return true;
    return (abc == 0 && Between(a, b, c)) || (abd == 0 && Between(a, b, d)) ||
           (cda == 0 && Between(c, d, a)) || (cdb == 0 && Between(c, d, b));
}

// Narrows [t0, t1] of a segment to where p * t <= q (Liang and Barsky); false when nothing is left.
bool Clip(double p, double q, double& t0, double& t1)
{
    if (p == 0)
        return q >= 0;
    const double t = q / p;
    if (p < 0)
        t0 = std::max(t0, t);
    else
        t1 = std::min(t1, t);
    return t0 <= t1;
}

int CellOf(double at, int cells)
{
    return std::clamp(static_cast<int>(std::floor(at)), 0, cells - 1);
}

} // namespace

EdgeIndex::EdgeIndex(const std::vector<std::vector<GroundPoint>>& rings)
{
    west_ = south_ = 1e9;
    east_ = north_ = -1e9;
    std::size_t edges = 0;
    for (const auto& ring : rings) {
        for (std::size_t i = 0; i <= ring.size(); ++i) {
            const GroundPoint& corner = ring[i % ring.size()];
            corners_.push_back({corner.longitude, corner.latitude});
            west_ = std::min(west_, corner.longitude);
            east_ = std::max(east_, corner.longitude);
            south_ = std::min(south_, corner.latitude);
            north_ = std::max(north_, corner.latitude);
        }
        ringStarts_.push_back(static_cast<std::uint32_t>(corners_.size()));
        edges += ring.size();
    }
    // About an edge a cell, cells as near square in degrees as the box lets them be.
    const double many = static_cast<double>(std::max<std::size_t>(edges, 1));
    const double width = std::max(east_ - west_, 1e-6);
    const double height = std::max(north_ - south_, 1e-6);
    const auto side = [](double cells) {
        return std::clamp(static_cast<int>(std::ceil(cells)), 1, kMostCellsASide);
    };
    cells_ =
        MakeGrid(side(std::sqrt(many * width / height)), side(std::sqrt(many * height / width)));
}

template <typename Visit> void EdgeIndex::ForEachEdge(Visit visit) const
{
    for (std::size_t ring = 0; ring + 1 < ringStarts_.size(); ++ring)
        for (std::uint32_t k = ringStarts_[ring]; k + 1 < ringStarts_[ring + 1]; ++k)
            visit(k);
}

EdgeIndex::Grid EdgeIndex::MakeGrid(int columns, int rows) const
{
    Grid grid;
    const auto size = [&] {
        grid.columns = columns;
        grid.rows = rows;
        grid.cellWidth = std::max(east_ - west_, 1e-9) / columns;
        grid.cellHeight = std::max(north_ - south_, 1e-9) / rows;
    };
    // Long edges cross many cells: where they would crowd the grid, its cells are made coarser.
    const std::size_t most = kMostEntriesPerEdge * (corners_.size() - RingCount()) + 64;
    for (;;) {
        size();
        grid.starts.assign(static_cast<std::size_t>(columns) * rows + 1, 0);
        std::size_t entries = 0;
        ForEachEdge([&](std::uint32_t k) {
            ForEachCell(grid, corners_[k], corners_[k + 1], [&](std::size_t cell) {
                ++grid.starts[cell];
                return ++entries > most;
            });
        });
        if (entries <= most || columns * rows == 1)
            break;
        columns = (columns + 1) / 2;
        rows = (rows + 1) / 2;
    }
    // Each cell's count becomes its end, then its entries are filled from there back: its start.
    for (std::size_t cell = 1; cell < grid.starts.size(); ++cell)
        grid.starts[cell] += grid.starts[cell - 1];
    grid.edges.resize(grid.starts.back());
    ForEachEdge([&](std::uint32_t k) {
        ForEachCell(grid, corners_[k], corners_[k + 1], [&grid, k](std::size_t cell) {
            grid.edges[--grid.starts[cell]] = k;
            return false;
        });
    });
    return grid;
}

template <typename Visit>
bool EdgeIndex::ForEachCell(const Grid& grid, PlanePoint a, PlanePoint b, Visit visit) const
{
    // In cells from the box's south-west corner, cut to the box.
    const double u0 = (a.x - west_) / grid.cellWidth;
    const double v0 = (a.y - south_) / grid.cellHeight;
    const double du = (b.x - west_) / grid.cellWidth - u0;
    const double dv = (b.y - south_) / grid.cellHeight - v0;
    // Most edges of a detailed ring lie within one cell.
    const int column = CellOf(std::min(u0, u0 + du) - kRoom, grid.columns);
    const int row = CellOf(std::min(v0, v0 + dv) - kRoom, grid.rows);
    if (column == CellOf(std::max(u0, u0 + du) + kRoom, grid.columns) &&
        row == CellOf(std::max(v0, v0 + dv) + kRoom, grid.rows))
        return visit(static_cast<std::size_t>(row) * grid.columns + column);
    double t0 = 0;
    double t1 = 1;
    if (!Clip(-du, u0 + kRoom, t0, t1) || !Clip(du, grid.columns + kRoom - u0, t0, t1) ||
        !Clip(-dv, v0 + kRoom, t0, t1) || !Clip(dv, grid.rows + kRoom - v0, t0, t1))
        return false;
    const double vLow = v0 + std::min(t0, t1) * dv;
    const double vHigh = v0 + std::max(t0, t1) * dv;
    const double vFrom = std::min(vLow, vHigh);
    const double vTo = std::max(vLow, vHigh);
    const double uAt0 = u0 + t0 * du;
    const double uAt1 = u0 + t1 * du;
    // Row by row, the stretch of the segment within the row.
    for (int row = CellOf(vFrom - kRoom, grid.rows); row <= CellOf(vTo + kRoom, grid.rows); ++row) {
        double uFrom = std::min(uAt0, uAt1);
        double uTo = std::max(uAt0, uAt1);
        if (dv != 0) {
            const auto uAt = [&](double v) { return u0 + (v - v0) * du / dv; };
            const double low = std::clamp(static_cast<double>(row), vFrom, vTo);
            const double high = std::clamp(static_cast<double>(row + 1), vFrom, vTo);
            uFrom = std::min(uAt(low), uAt(high));
            uTo = std::max(uAt(low), uAt(high));
        }
        const std::size_t first = static_cast<std::size_t>(row) * grid.columns;
        for (int column = CellOf(uFrom - kRoom, grid.columns);
             column <= CellOf(uTo + kRoom, grid.columns); ++column)
            if (visit(first + static_cast<std::size_t>(column)))
                return true;
    }
    return false;
}

// A ray from `p` due east crosses the edges an odd number of times from inside. Each edge it
// crosses is filed in the cell where it crosses, and counted there alone, however many cells of
// the row it passes through.
bool EdgeIndex::Inside(PlanePoint p) const
{
    if (corners_.empty() || p.x < west_ || p.x > east_ || p.y < south_ || p.y > north_)
        return false;
    const Grid& grid = cells_;
    const int row = CellOf((p.y - south_) / grid.cellHeight, grid.rows);
    const int from = CellOf((p.x - west_) / grid.cellWidth, grid.columns);
    bool inside = false;
    for (int column = from; column < grid.columns; ++column) {
        const std::size_t cell = static_cast<std::size_t>(row) * grid.columns + column;
        for (std::uint32_t at = grid.starts[cell]; at < grid.starts[cell + 1]; ++at) {
            const PlanePoint a = corners_[grid.edges[at]];
            const PlanePoint b = corners_[grid.edges[at] + 1];
            if ((a.y > p.y) == (b.y > p.y))
                continue;
            const double crossing = (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
            if (p.x < crossing &&
                CellOf((crossing - west_) / grid.cellWidth, grid.columns) == column)
                inside = !inside;
        }
    }
    return inside;
}

bool EdgeIndex::Meets(PlanePoint a, PlanePoint b) const
{
    if (corners_.empty() || std::max(a.x, b.x) < west_ || std::min(a.x, b.x) > east_ ||
        std::max(a.y, b.y) < south_ || std::min(a.y, b.y) > north_)
        return false;
    return ForEachCell(cells_, a, b, [&](std::size_t cell) {
        for (std::uint32_t at = cells_.starts[cell]; at < cells_.starts[cell + 1]; ++at) {
            const std::uint32_t k = cells_.edges[at];
            if (Meet(a, b, corners_[k], corners_[k + 1]))
                return true;
        }
        return false;
    });
}

} // namespace orbanex
