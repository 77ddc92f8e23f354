#pragma once

#include "earthlocation.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orbanex {

// Where a pass went: its nadir at its first, middle and last placed lines, the direction it set
// out in, and the latitude and longitude box its swath covers.
struct GroundTrack {
    GroundPoint first;
    GroundPoint middle;
    GroundPoint last;
    // Going north at its first lines; a pass over a pole comes back south after it.
    bool northbound = false;
    // Degrees; west > east when the box crosses the date line; -180 and 180, and the pole, when
    // the swath goes round a pole and so takes every longitude.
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
    // The longitudes the swath covers, a degree at a time from -180, each with the least and
    // most longitude of a point seen in it (a degree a scan only passes over has none).
    struct Degree {
        bool covered = false;
        bool seen = false;
        double least = 0;
        double most = 0;
    };
    void Cover(double from, double to);
    void See(const GroundPoint& point);

    std::vector<GroundPoint> nadirs_;
    double south_ = 90;
    double north_ = -90;
    std::array<Degree, 360> degrees_{};
};

} // namespace orbanex
