#pragma once

#include "trimstate.h"

#include <string>

namespace orbanex {

// DataFolder + stem + "-StartLine-EndLine" + suffix. The stem is the part of `name` before the
// first exact occurrence of SelectedExt, or the whole name in lower case when it has none:
// "NOAA18.HRP", 1..800, "-crop.HRP" -> "NOAA18-1-800-crop.HRP".
std::string MakeCropName(const TrimState& state, const std::string& name,
                         const std::string& suffix);

} // namespace orbanex
