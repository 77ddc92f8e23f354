#pragma once

#include "earthlocation.h"
#include "orbit/vectors.h"

#include <optional>

namespace orbanex {

// Where the instrument stood and looked along one level-1b line, found from the line's tie points
// alone. The 51 tie points are where 51 looks of known angle met the earth (pixel p looks
// ScanAngleOf(p) from nadir, the AVHRR's scan), so the satellite is the point of their plane from
// which the tie points lie at those angles. From there the pixels beyond the outermost tie points
// are traced as the instrument looks, where drawing them on from the tie points falls kilometres
// short of the swath's edge.
class LineLooks {
public:
    // Nothing where the tie points were not made by such looks (they fit no point of view to
    // within a few hundred metres, or one at no satellite's height).
    static std::optional<LineLooks> Of(const TiePoints& ties);

    // Where pixel `pixel` (1 to 2048, fractions between) looks; nothing where it misses the
    // earth.
    std::optional<GroundPoint> Place(double pixel) const;

private:
    Vector3 satellite_{};
    // The plane of the looks: the way from the first tie point to the last, and up from the earth.
    Vector3 across_{};
    Vector3 up_{};
    // The look straight down, as an angle from `across_` towards `up_`, radians.
    double nadirAngle_ = 0;
};

// How far a line's traced edges lie from its edges drawn on from its tie points by PixelPosition,
// carried to the lines about it. The shift follows the orbit, changing by metres from one line to
// the next, so the lines of a long pass need not each find their looks: a hundred lines on, the
// shift of one line moves another's edges to within tens of metres of its own traced edges.
class EdgeShift {
public:
    // From the looks of `ties`; no shift where they give none.
    static EdgeShift Of(const TiePoints& ties);

    // The first and last pixels of the line of `ties`, drawn on from its tie points and shifted.
    ScanEdges EdgesOf(const TiePoints& ties) const;

private:
    // Earth-centred unit vectors from each drawn edge to the traced one.
    Vector3 first_{};
    Vector3 last_{};
};

// The first and last pixels' places: from the looks where the tie points give them, else drawn
// on from the tie points by PixelPosition.
ScanEdges EdgesOf(const TiePoints& ties);

} // namespace orbanex
