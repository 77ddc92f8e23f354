#pragma once

#include "passdescription.h"
#include "swathmap.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orbanex {

class OrbitPlacer;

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

    bool Empty() const { return coasts.empty() && grid.empty(); }
};

// The lines of latitude and longitude are this many degrees apart.
constexpr int kGridDegrees = 10;

// Where the rows and pixels of a picture `columns` wide and `rows` high of a pass lie on the earth,
// its rows' lines as LineOfRow has them, turned half a circle when `turned`: a few hundred of its
// rows' scans (and every row where they show the swath breaking off), from `placer` when given,
// else from the level-1b records (ScansOfLines). The swath breaks off where the lines' times jump
// (lines lost) and where more than two rows together have no places (noise).
class PictureSwath {
public:
    // Throws FileError.
    PictureSwath(const PassDescription& pass, int columns, std::int64_t rows, bool turned,
                 const OrbitPlacer* placer);

    // Fewer than two rows have places.
    bool Empty() const { return map_.Empty(); }

    // The coasts and the grid where they lie in the picture: each line cut where it leaves the
    // swath (drawn to its edge), where the swath breaks off and where it jumps.
    PictureOverlay Overlay() const;

    // The place at `point` of the picture; nothing outside the swath.
    std::optional<GroundPoint> PlaceAt(PicturePoint point) const;

private:
    std::vector<PictureLine> Draw(const std::vector<EarthLine>& lines) const;

    int columns_;
    std::int64_t rows_;
    bool turned_;
    std::optional<GroundTrack> track_;
    SwathMap map_;
};

} // namespace orbanex
