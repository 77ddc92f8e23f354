#pragma once

#include "orbit/groundpoint.h"

#include <vector>

namespace orbanex {

// A line on the earth through its points in order, each joined to the next the shorter way.
using EarthLine = std::vector<GroundPoint>;

// The land's outlines as Natural Earth draws them at 1:50m (to a few hundred metres), every ring
// closed: its last point joins its first. Land lies to the right of a ring going round (as in a
// shapefile; GeoJSON goes the other way), a lake's ring inside the land to its left. Read from the
// data built into the program once, on first use; shared, never changed.
const std::vector<EarthLine>& LandRings();

// The coasts: the land's rings without the edges the map of the land draws where it cuts the land
// at the date line and along the south pole's latitude, which are no coast. Open lines.
const std::vector<EarthLine>& Coastlines();

// The lines of latitude and longitude every `step` degrees (a whole divisor of 90), a point every
// quarter of a degree: the parallels between the poles and the meridians from pole to pole.
std::vector<EarthLine> Graticule(int step);

} // namespace orbanex
