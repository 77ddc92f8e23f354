#pragma once

#include "earthlocation.h"
#include "passfile/passdescription.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orbanex {

// The scans of chosen lines of a pass, in the order given: from its spacecraft's orbit where that
// placed it (by the element set and offsets that did), else from the earth location its records
// carry (level 1b), reading no more of the file than those lines' places. Nothing for a line
// without places to trust, nor for one judged bad. Throws FileError and, from the orbit,
// OrbitRefused.
std::vector<std::optional<ScanPlaces>> ScansOfLines(const PassDescription& pass,
                                                    std::span<const std::int32_t> lines);

} // namespace orbanex
