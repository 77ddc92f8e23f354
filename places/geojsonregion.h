#pragma once

#include "region.h"

#include <string>

namespace orbanex {

// The region a GeoJSON text draws: its Polygons and MultiPolygons, as a geometry of their own, a
// Feature's or those of a FeatureCollection's Features. Throws RegionRefused, in words that follow
// "region ", when the text is not JSON, draws no polygon or draws anything else.
Region RegionFromGeoJson(std::string text);

} // namespace orbanex
