#pragma once

#include "orbit/groundpoint.h"

#include <vector>

namespace orbanex {

// A polygon's outline, its corners in order, the first not repeated at the end.
using Outline = std::vector<GroundPoint>;

// A swath's outline, each corner joined to the next the shorter way round, as pieces that stay
// within longitudes -180 to 180: cut where it crosses the date line, and closed along the pole
// when it goes round one. Each piece runs anticlockwise, as GeoJSON wants its outlines to.
std::vector<Outline> CutAtDateLine(const Outline& outline);

} // namespace orbanex
