#pragma once

#include "earthlocation.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orbanex {

// Where a pass went: its nadir at its first, middle and last placed lines, its direction there,
// and the latitude and longitude box its swath covers.
struct GroundTrack {
    GroundPoint first;
    GroundPoint middle;
    GroundPoint last;
    bool northbound = false;
    // Degrees; west > east when the box crosses the date line, -180 and 180 when the swath covers
    // a pole and so every longitude.
    double south = 0;
    double west = 0;
    double north = 0;
    double east = 0;
    std::int32_t placedLines = 0;
};

// Gathers the lines' places in line order and gives the track they make.
class GroundTrackBuilder {
public:
    void Add(std::int32_t line, const TiePoints& ties);
    // Nothing before a line with a place.
    std::optional<GroundTrack> Track() const;

private:
    std::vector<GroundPoint> nadirs_;
    double south_ = 90;
    double north_ = -90;
    // Longitudes seen, as -180 to 180 and as 0 to 360: the box takes the narrower span.
    double west180_ = 180;
    double east180_ = -180;
    double west360_ = 360;
    double east360_ = 0;
    // A scan that passes over a pole: the box runs to it and takes every longitude.
    bool overNorthPole_ = false;
    bool overSouthPole_ = false;
};

} // namespace orbanex
