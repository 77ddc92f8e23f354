#pragma once

#include "coastlines/coastlines.h"
#include "places/earthlocation.h"

#include <array>
#include <optional>
#include <vector>

namespace orbanex {

// A place in a picture of a pass: its row, fractions between rows, and its pixel across the scan,
// 1 to 2048 with fractions between.
struct SwathSpot {
    double row = 0;
    double pixel = 0;
};

// One row of a picture whose line's places are known: the row and its line's scan, and whether
// the swath breaks off before it (lines lost, or noise, since the row before).
struct SwathRow {
    double row = 0;
    ScanPlaces scan;
    bool afterGap = false;
};

// Where places on the earth lie in a picture of a pass: between the scans of its rows. The rows
// may be a few of the picture's, any distance apart; their scans are taken to change evenly from
// one to the next, so that a row between two is where its place lies between theirs.
class SwathMap {
public:
    // `rows` in order.
    explicit SwathMap(const std::vector<SwathRow>& rows);

    bool Empty() const { return rows_.size() < 2; }

    // Where `place` lies between the first row and the last, and the first pixel and the last;
    // nothing anywhere else.
    std::optional<SwathSpot> Find(const GroundPoint& place) const;

    // Where `spot` lies on the earth: between the scans of the rows on either side, each at the
    // pixel by the cubic through the four points about it; nothing outside the swath.
    std::optional<GroundPoint> PlaceAt(const SwathSpot& spot) const;

    // The stretches of `line` inside the swath, as spots, cut where it leaves the swath (drawn to
    // its edge there) and wherever two of its points fall more than `widestRows` rows or
    // `widestPixels` pixels apart.
    std::vector<std::vector<SwathSpot>> Trace(const EarthLine& line, double widestRows,
                                              double widestPixels) const;

private:
    using Vector = std::array<double, 3>;
    struct Row {
        double row = 0;
        std::array<Vector, kScanPoints> points{};
        // The plane of the scan, from its first point to its last, with two unit vectors in it
        // (the first point and the way on from it), and each point's angle along it from the
        // first; and the plane of each piece of the scan between two points.
        Vector plane{};
        Vector first{};
        Vector onward{};
        std::array<double, kScanPoints> angles{};
        std::array<Vector, kScanPoints - 1> pieces{};

        double AngleOf(const Vector& place) const;
        // The pixel at `angle` along the scan, by the cubic through the four points about it;
        // beyond the scan's ends along its first or last piece.
        double PixelAt(double angle) const;
    };

    // Where `place` lies between row `at` and the next, and how far along from the one to the
    // other (0 to 1 when between them).
    struct Found {
        SwathSpot spot;
        double along = 0;
    };
    std::optional<Found> FindBetween(const Vector& place, std::size_t at) const;
    // Between a place in the swath and one outside it, the furthest from the first still in it.
    std::optional<SwathSpot> LastInside(const GroundPoint& inside,
                                        const GroundPoint& outside) const;

    std::vector<Row> rows_;
    // Whether the swath goes on from each row to the next.
    std::vector<bool> joined_;
};

} // namespace orbanex
