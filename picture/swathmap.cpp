#include "swathmap.h"

#include "orbit/avhrr.h"
#include "places/unitvector.h"

#include <algorithm>
#include <cmath>

namespace orbanex {

namespace {

using Vector = std::array<double, 3>;

// The point of a scan at its nadir.
constexpr std::size_t kNadir = kScanPoints / 2;
// Further from a row's nadir than this (45 degrees, beyond any swath's edge) a place is on the
// other side of the earth, where the scan's planes come round again.
constexpr double kNearestSide = 0.7;
// How far beyond the first or last row a place may be found, in rows between them: the pieces of
// the scans bend a little from the planes the search takes first.
constexpr double kBeyond = 0.05;
// How far beyond the first and last pixels a place counts as at them.
constexpr double kBeyondEdge = 0.5;

// The unit normal of the plane through the earth's centre and `a` and `b`.
Vector PlaneThrough(const Vector& a, const Vector& b)
{
    const Vector c = Cross(a, b);
    const double length = std::sqrt(Dot(c, c));
    return length > 0 ? c * (1 / length) : Vector{};
}

// The index from which `values` changes sign between `low` and `high`, where it changes once: the
// last with the sign of the end further from zero, or the one before the first with the other
// end's sign, so that a value of about zero at an end does not mislead.
template <class Values> std::size_t SignChange(std::size_t low, std::size_t high, Values values)
{
    const bool fromLow = std::fabs(values(low)) >= std::fabs(values(high));
    const bool sign = (fromLow ? values(low) : values(high)) >= 0;
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (((values(middle) >= 0) == sign) == fromLow)
            low = middle;
        else
            high = middle;
    }
    return low;
}

// Whether a place whose distances from two planes (sines of its angles from them) are `a` and `b`
// lies outside them both on the same side: a place on a plane, to a centimetre, is between.
bool BeyondBoth(double a, double b)
{
    constexpr double kOnThePlane = 1e-9;
    return a * b > 0 && std::fabs(a) > kOnThePlane && std::fabs(b) > kOnThePlane;
}

// The weights at `x` of the cubic through the four points at `nodes(0)` to `nodes(3)`.
template <class Nodes> std::array<double, 4> CubicWeights(double x, Nodes nodes)
{
    std::array<double, 4> weights{};
    for (int i = 0; i < 4; ++i) {
        double weight = 1;
        for (int j = 0; j < 4; ++j)
            if (j != i)
                weight *= (x - nodes(j)) / (nodes(i) - nodes(j));
        weights[static_cast<std::size_t>(i)] = weight;
    }
    return weights;
}

// The share of the way from a to b at which a value going from `a` to `b` is zero.
double ZeroBetween(double a, double b)
{
    return a == b ? 0 : a / (a - b);
}

} // namespace

double SwathMap::Row::AngleOf(const Vector& place) const
{
    return std::atan2(Dot(place, onward), Dot(place, first));
}

double SwathMap::Row::PixelAt(double angle) const
{
    // Beyond the ends, along the first or last piece.
    if (angle <= angles.front() || angle >= angles.back()) {
        const std::size_t k = angle <= angles.front() ? 0 : kScanPoints - 2;
        const double share = (angle - angles[k]) / (angles[k + 1] - angles[k]);
        const double from = ScanPointPixel(static_cast<int>(k));
        return from + share * (ScanPointPixel(static_cast<int>(k) + 1) - from);
    }
    const auto after = std::upper_bound(angles.begin(), angles.end(), angle);
    const auto before = static_cast<int>(after - angles.begin()) - 1;
    const int from = std::clamp(before - 1, 0, kScanPoints - 4);
    const auto weights =
        CubicWeights(angle, [&](int k) { return angles[static_cast<std::size_t>(from + k)]; });
    double pixel = 0;
    for (int k = 0; k < 4; ++k)
        pixel += weights[static_cast<std::size_t>(k)] * ScanPointPixel(from + k);
    return pixel;
}

SwathMap::SwathMap(const std::vector<SwathRow>& rows)
{
    rows_.reserve(rows.size());
    for (const SwathRow& given : rows) {
        Row& row = rows_.emplace_back();
        row.row = given.row;
        for (std::size_t k = 0; k < row.points.size(); ++k)
            row.points[k] = UnitVectorOf(given.scan[k]);
        row.plane = PlaneThrough(row.points.front(), row.points.back());
        row.first = row.points.front();
        row.onward = PlaneThrough(row.plane, row.first);
        for (std::size_t k = 0; k < row.points.size(); ++k)
            row.angles[k] = row.AngleOf(row.points[k]);
        for (std::size_t k = 0; k < row.pieces.size(); ++k)
            row.pieces[k] = PlaneThrough(row.points[k], row.points[k + 1]);
    }
    for (std::size_t i = 1; i < rows.size(); ++i)
        joined_.push_back(!rows[i].afterGap);
}

std::optional<SwathMap::Found> SwathMap::FindBetween(const Vector& place, std::size_t at) const
{
    const Row& one = rows_[at];
    const Row& other = rows_[at + 1];
    if (!joined_[at] || Dot(place, one.points[kNadir]) < kNearestSide)
        return std::nullopt;
    // Along: between the two scans' pieces across from the place.
    const double angle = one.AngleOf(place);
    const auto piece = static_cast<std::size_t>(
        std::upper_bound(one.angles.begin(), one.angles.end(), angle) - one.angles.begin());
    const std::size_t k = std::clamp<std::size_t>(piece, 1, kScanPoints - 1) - 1;
    const double along = ZeroBetween(Dot(place, one.pieces[k]), Dot(place, other.pieces[k]));
    // Across: how far along each of the two scans the place lies, mixed as they are.
    const double inOne = one.PixelAt(angle);
    const double pixel = inOne + along * (other.PixelAt(other.AngleOf(place)) - inOne);
    if (pixel < 1 - kBeyondEdge || pixel > kScanSamples + kBeyondEdge)
        return std::nullopt;
    return Found{
        {one.row + along * (other.row - one.row), std::clamp(pixel, 1.0, double{kScanSamples})},
        along};
}

std::optional<SwathSpot> SwathMap::Find(const GroundPoint& place) const
{
    if (Empty())
        return std::nullopt;
    const Vector unit = UnitVectorOf(place);
    const std::size_t last = rows_.size() - 1;
    // The scans' planes turn steadily along a pass, less than half a circle, so that a place
    // between the first row and the last lies on one side of the first's plane and on the other
    // of the last's. The scans bend a little from those planes: a place beyond both is looked for
    // by the nearer end.
    const auto side = [&](std::size_t i) { return Dot(unit, rows_[i].plane); };
    std::size_t at = 0;
    if (!BeyondBoth(side(0), side(last)))
        at = SignChange(0, last, side);
    else if (std::fabs(side(0)) > std::fabs(side(last)))
        at = last - 1;
    std::optional<Found> found = FindBetween(unit, at);
    // The pieces of the scans bend from their planes: the place may lie a row further on or back.
    if (found && found->along < 0 && at > 0) {
        if (const auto before = FindBetween(unit, at - 1); before && before->along <= 1)
            found = before;
    } else if (found && found->along > 1 && at + 1 < last) {
        if (const auto after = FindBetween(unit, at + 1); after && after->along >= 0)
            found = after;
    }
    if (!found || found->along < -kBeyond || found->along > 1 + kBeyond)
        return std::nullopt;
    return found->spot;
}

std::optional<GroundPoint> SwathMap::PlaceAt(const SwathSpot& spot) const
{
    if (Empty() || spot.pixel < 1 || spot.pixel > kScanSamples || spot.row < rows_.front().row ||
        spot.row > rows_.back().row)
        return std::nullopt;
    const auto after =
        std::upper_bound(rows_.begin(), rows_.end(), spot.row,
                         [](double row, const Row& given) { return row < given.row; });
    const std::size_t at = std::min<std::size_t>(
        static_cast<std::size_t>(std::max<std::ptrdiff_t>(after - rows_.begin() - 1, 0)),
        rows_.size() - 2);
    if (!joined_[at])
        return std::nullopt;
    // The cubic through the four points about the pixel, on each of the two scans.
    int first = 0;
    while (first + 4 < kScanPoints && ScanPointPixel(first + 2) <= spot.pixel)
        ++first;
    const auto weights = CubicWeights(spot.pixel, [&](int k) { return ScanPointPixel(first + k); });
    const auto onScan = [&](const Row& row) {
        Vector place{};
        for (std::size_t k = 0; k < 4; ++k)
            for (std::size_t axis = 0; axis < 3; ++axis)
                place[axis] += weights[k] * row.points[static_cast<std::size_t>(first) + k][axis];
        return place;
    };
    const Row& one = rows_[at];
    const Row& other = rows_[at + 1];
    const double along = other.row > one.row ? (spot.row - one.row) / (other.row - one.row) : 0;
    const Vector a = onScan(one);
    const Vector b = onScan(other);
    return PlaceOfVector(
        {a[0] + along * (b[0] - a[0]), a[1] + along * (b[1] - a[1]), a[2] + along * (b[2] - a[2])});
}

std::optional<SwathSpot> SwathMap::LastInside(const GroundPoint& inside,
                                              const GroundPoint& outside) const
{
    // Halving the way between the two, as earth-centred vectors, to a thousandth of it.
    const Vector from = UnitVectorOf(inside);
    const Vector to = UnitVectorOf(outside);
    const auto at = [&](double share) {
        return PlaceOfVector({from[0] + share * (to[0] - from[0]),
                              from[1] + share * (to[1] - from[1]),
                              from[2] + share * (to[2] - from[2])});
    };
    double in = 0;
    double out = 1;
    std::optional<SwathSpot> last;
    for (int step = 0; step < 10; ++step) {
        const double middle = (in + out) / 2;
        if (const auto spot = Find(at(middle))) {
            in = middle;
            last = spot;
        } else {
            out = middle;
        }
    }
    return last;
}

std::vector<std::vector<SwathSpot>> SwathMap::Trace(const EarthLine& line, double widestRows,
                                                    double widestPixels) const
{
    std::vector<std::vector<SwathSpot>> pieces;
    std::vector<SwathSpot> piece;
    const auto cut = [&] {
        if (piece.size() > 1)
            pieces.push_back(std::move(piece));
        piece.clear();
    };
    // A line that leaves the swath, or comes into it, is drawn to where it crosses its edge.
    bool wasInside = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto spot = Find(line[i]);
        if (!spot) {
            if (wasInside)
                if (const auto edge = LastInside(line[i - 1], line[i]))
                    piece.push_back(*edge);
            cut();
            wasInside = false;
            continue;
        }
        if (!wasInside && i > 0)
            if (const auto edge = LastInside(line[i], line[i - 1]))
                piece.push_back(*edge);
        if (!piece.empty() && (std::fabs(spot->row - piece.back().row) > widestRows ||
                               std::fabs(spot->pixel - piece.back().pixel) > widestPixels))
            cut();
        piece.push_back(*spot);
        wasInside = true;
    }
    cut();
    return pieces;
}

} // namespace orbanex
