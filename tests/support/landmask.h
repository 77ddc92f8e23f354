#pragma once

#include "orbit/groundpoint.h"

#include <cstdint>
#include <vector>

namespace orbanex::test {

// Land and sea over a box of latitudes and longitudes (west to east, not over the date line), a
// cell every `step` degrees, filled from the land's rings built into the program: for pictures
// whose every pixel shows whether it looks at land.
class LandMask {
public:
    LandMask(double south, double west, double north, double east, double step);

    // Whether `place` is land; places outside the box are sea.
    bool IsLand(const GroundPoint& place) const;

private:
    double south_;
    double west_;
    double step_;
    int rows_;
    int columns_;
    std::vector<std::uint8_t> land_;
};

} // namespace orbanex::test
