#pragma once

#include "places/orbitplaces.h"

#include <string>
#include <vector>

namespace orbanex {

// The options that place passes without places of their own from their spacecraft's orbit. Each
// throws CLI::ValidationError naming its option.

// --tle FILE: the file's element sets, read once for the whole run.
OrbitSource ElementSetsArgument(const std::string& path);

// Each --clock-offset SPACECRAFT=MS, added to `source`; a spacecraft may be named once.
void AddClockOffsets(OrbitSource& source, const std::vector<std::string>& texts);

// Each --attitude SPACECRAFT=ROLL,PITCH,YAW in degrees, added to `source`; a spacecraft may be
// named once.
void AddAttitudes(OrbitSource& source, const std::vector<std::string>& texts);

} // namespace orbanex
