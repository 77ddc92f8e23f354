#pragma once

#include "earthlocation.h"
#include "passfile/passdescription.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orbanex {

class OrbitPlacer;

// The scans of chosen lines of a pass, in the order given: from `placer` when given (a pass placed
// from its orbit), else from the earth location its records carry (level 1b), reading no more of
// the file than those lines' places. Nothing for a line without places to trust, nor for one
// judged bad. Throws FileError
// and, from the placer, OrbitRefused.
std::vector<std::optional<ScanPlaces>> ScansOfLines(const PassDescription& pass,
                                                    std::span<const std::int32_t> lines,
                                                    const OrbitPlacer* placer);

} // namespace orbanex
