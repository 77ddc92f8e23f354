#pragma once

#include "places/passplaces.h"
#include "swathmap.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orbanex {

// A point of a picture: from its left edge and its top, in pixels, fractions between.
struct PicturePoint {
    float x = 0;
    float y = 0;
};
using PictureLine = std::vector<PicturePoint>;

// What is drawn over a picture of a pass whose lines' places are known: the coasts, and the lines
// of latitude and longitude every 10 degrees.
struct PictureOverlay {
    // The picture's size the lines are drawn for.
    int columns = 0;
    std::int64_t rows = 0;
    std::vector<PictureLine> coasts;
    std::vector<PictureLine> grid;
    // The outline of the region chosen, where one was.
    std::vector<PictureLine> region;

    bool Empty() const { return coasts.empty() && grid.empty() && region.empty(); }
};

// The lines of latitude and longitude are this many degrees apart.
constexpr int kGridDegrees = 10;

// Where the rows and pixels of a picture `columns` wide and `rows` high of a pass lie on the earth,
// its rows' lines as LineOfRow has them, turned half a circle when `turned`: the scans of every
// `rowStep`th row (by default a few hundred rows spread over the picture) and of every row where
// those show the swath breaking off, as ScansOfLines places them. The swath breaks off where the
// lines' times jump (lines lost) and where more than two rows together have no places (noise).
class PictureSwath {
public:
    // Throws FileError.
    PictureSwath(const PassDescription& pass, int columns, std::int64_t rows, bool turned,
                 std::int64_t rowStep = 0);

    // Fewer than two rows have places.
    bool Empty() const { return map_.Empty(); }
    int Columns() const { return columns_; }
    std::int64_t Rows() const { return rows_; }

    // The coasts and the grid where they lie in the picture: each line cut where it leaves the
    // swath (drawn to its edge), where the swath breaks off and where it jumps.
    PictureOverlay Overlay() const;

    // Any lines on the earth where they lie in the picture, cut as the coasts are.
    std::vector<PictureLine> Lines(const std::vector<EarthLine>& lines) const;

    // The place of pixel `pixel` (1 to 2048) of row `row` of the picture as it was decoded, before
    // any turn: where its line's scan looked there. Nothing outside the swath.
    std::optional<GroundPoint> PlaceOf(std::int64_t row, double pixel) const;

private:
    int columns_;
    std::int64_t rows_;
    bool turned_;
    std::optional<GroundTrack> track_;
    SwathMap map_;
};

} // namespace orbanex
