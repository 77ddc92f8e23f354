#pragma once

#include "passdescription.h"

#include <cstdint>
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
    std::vector<PictureLine> coasts;
    std::vector<PictureLine> grid;
};

// The lines of latitude and longitude are this many degrees apart.
constexpr int kGridDegrees = 10;

// The overlay of a picture `columns` wide and `rows` high of `pass`, its rows' lines as LineOfRow
// has them, turned half a circle when `turned`: each line cut where it leaves the swath, where the
// rows have no places (noise) and where it jumps. The rows' places come from `placer` when given,
// else from the level-1b records (ScansOfLines). Empty when fewer than two rows have places.
// Throws FileError.
PictureOverlay OverlayOf(const PassDescription& pass, int columns, std::int64_t rows, bool turned,
                         const OrbitPlacer* placer);

} // namespace orbanex
