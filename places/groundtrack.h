#pragma once

#include "earthlocation.h"
#include "linelooks.h"
#include "passfile/linerange.h"
#include "region.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orbanex {

// A line and where its nadir lies.
struct Nadir {
    std::int32_t line = 0;
    GroundPoint place;
};

// Where a pass went: its nadir at its first placed line, the placed line nearest its middle and
// its last placed line, the direction it set out in, and the latitude and longitude box its swath
// covers.
struct GroundTrack {
    Nadir first;
    Nadir middle;
    Nadir last;
    // Going north at its first lines; a pass over a pole comes back south after it.
    bool northbound = false;
    // Degrees; west > east when the box crosses the date line; -180 and 180, and the pole, when
    // the swath goes round a pole and so takes every longitude.
    double south = 0;
    double west = 0;
    double north = 0;
    double east = 0;
    std::int32_t placedLines = 0;
    // The swath's outline, a closed ring without its first point repeated: the first line's scan
    // from its first pixel to its last, that edge down to the last line every few dozen lines,
    // the last line's scan back, and the other edge up again, with points between where a straight
    // step in degrees would stray from the ground's great circles by over 0.1 km. Each point is
    // joined to the next the shorter way round the date line. Empty where fewer than two lines
    // are placed.
    std::vector<GroundPoint> outline;
    // The first to the last line whose scan crosses the region asked for; nothing when none does.
    std::optional<LineRange> crossing;
};

// Gathers the lines' places in line order and gives the track they make.
class GroundTrackBuilder {
public:
    // For a pass of `lineCount` lines; `region`, when given, must outlive the builder. A few
    // hundred bytes whatever the pass's length, and a point every few dozen lines.
    explicit GroundTrackBuilder(std::int32_t lineCount, const Region* region = nullptr)
        : middleLine_((lineCount + 1) / 2)
        , region_(region)
    {
    }

    void Add(std::int32_t line, const TiePoints& ties,
             const std::optional<ScanEdges>& edges = std::nullopt);
    // Nothing before a line with a place.
    std::optional<GroundTrack> Track() const;

private:
    using Scan = ScanPlaces;
    // The edges given, else those drawn from the tie points and shifted.
    ScanEdges EdgesOfLine(const TiePoints& ties, const std::optional<ScanEdges>& edges) const;
    void AddScan(std::int32_t line, const Scan& scan, bool counted);

    // The latitudes the swath reaches, and the longitudes it covers, a degree at a time from
    // -180, each with the least and most longitude of a point seen in it (a degree the swath only
    // passes over has none).
    struct Coverage {
        struct Degree {
            bool covered = false;
            bool seen = false;
            double least = 180;
            double most = -180;
        };
        double south = 90;
        double north = -90;
        std::array<Degree, 360> degrees{};

        void See(const GroundPoint& point);
        void Cover(double from, double to);
        void SeeScan(const Scan& scan);
    };

    const std::int32_t middleLine_;
    const Region* region_;
    std::int32_t placed_ = 0;
    Nadir first_;
    Nadir middle_;
    Nadir last_;
    // The nadir a few dozen lines in, which tells the direction.
    Nadir setOut_;
    Scan firstScan_{};
    TiePoints lastTies_{};
    std::optional<ScanEdges> lastEdges_;
    EdgeShift shift_;
    // The swath's two edges every few dozen lines, the last line's not among them.
    std::vector<GroundPoint> firstPixelEdge_;
    std::vector<GroundPoint> lastPixelEdge_;
    std::optional<LineRange> crossing_;
    Coverage coverage_;
};

} // namespace orbanex
