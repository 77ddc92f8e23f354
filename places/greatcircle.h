#pragma once

#include "orbit/groundpoint.h"

#include <vector>

namespace orbanex {

// Places on the earth are joined along great circles, as a scan meets the ground, while a map, a
// GIS and GeoJSON join two points by a straight step in longitude and latitude. Near a pole the
// two part by kilometres over a step of tens.

// About how far, in kilometres, the straight step in longitude and latitude from `a` to `b` (the
// shorter way round) strays from the great circle between them, at its middle.
double StepMissKm(const GroundPoint& a, const GroundPoint& b);

// Appends to `points` places on the great circle from `a` to `b`, not `a` and `b` last, close
// enough that no straight step between them strays more than `toleranceKm` from the circle.
void AppendAlongTheEarth(std::vector<GroundPoint>& points, const GroundPoint& a,
                         const GroundPoint& b, double toleranceKm);

// `line` with places added where its steps stray more than `toleranceKm` from the great circles
// between its points; `closed` for a ring whose last point joins its first.
std::vector<GroundPoint> AlongTheEarth(const std::vector<GroundPoint>& line, double toleranceKm,
                                       bool closed);

} // namespace orbanex
