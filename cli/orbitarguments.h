#pragma once

#include "passfile/orbitplaces.h"

#include <string>

namespace orbanex {

// The options that place passes without places of their own from their spacecraft's orbit. Each
// throws CLI::ValidationError naming its option.

// --tle FILE: the file's element sets, read once for the whole run.
OrbitSource ElementSetsArgument(const std::string& path);

// --clock-offset SPACECRAFT=MS, added to `source`.
void AddClockOffset(OrbitSource& source, const std::string& text);

// --attitude SPACECRAFT=ROLL,PITCH,YAW in degrees, added to `source`.
void AddAttitude(OrbitSource& source, const std::string& text);

} // namespace orbanex
