#pragma once

namespace orbanex {

// A place on the earth, in degrees: geodetic latitude north (WGS 84), longitude east, -180 to 180.
struct GroundPoint {
    double latitude = 0;
    double longitude = 0;
};

} // namespace orbanex
