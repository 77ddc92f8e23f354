#include "groundtrack.h"

#include <algorithm>
#include <cmath>

namespace orbanex {

namespace {

// The tie point at pixel 1025, the line's nadir.
constexpr std::size_t kNadir = kTiePoints / 2;
// The direction is taken this many placed lines into the pass, past a first line's noise.
constexpr std::size_t kDirectionLines = 30;
// The outline takes the edges every this many placed lines.
constexpr std::size_t kOutlineStep = 24;

int DegreeOf(double longitude)
{
    return std::clamp(static_cast<int>(std::floor(longitude + 180)), 0, 359);
}

} // namespace

void GroundTrackBuilder::See(const GroundPoint& point)
{
    south_ = std::min(south_, point.latitude);
    north_ = std::max(north_, point.latitude);
    Degree& degree = degrees_[static_cast<std::size_t>(DegreeOf(point.longitude))];
    if (!degree.seen || point.longitude < degree.least)
        degree.least = point.longitude;
    if (!degree.seen || point.longitude > degree.most)
        degree.most = point.longitude;
    degree.seen = true;
    degree.covered = true;
}

// The degrees between two neighbouring points of a scan, the shorter way round.
void GroundTrackBuilder::Cover(double from, double to)
{
    const double span = std::remainder(to - from, 360.0);
    const int steps = static_cast<int>(std::ceil(std::fabs(span)));
    for (int step = 1; step < steps; ++step) {
        const double longitude = std::remainder(from + span * step / steps, 360.0);
        degrees_[static_cast<std::size_t>(DegreeOf(longitude))].covered = true;
    }
}

void GroundTrackBuilder::Add(std::int32_t line, const TiePoints& ties)
{
    // The swath's edges are the first and last pixels; between them every tie point counts.
    Scan scan;
    scan.front() = PixelPosition(ties, 1);
    std::copy(ties.begin(), ties.end(), scan.begin() + 1);
    scan.back() = PixelPosition(ties, 2048);
    See(scan.front());
    for (std::size_t i = 1; i < scan.size(); ++i) {
        See(scan[i]);
        Cover(scan[i - 1].longitude, scan[i].longitude);
    }

    if (nadirs_.empty())
        firstScan_ = scan;
    else if ((nadirs_.size()) % kOutlineStep == 0) {
        firstPixelEdge_.push_back(lastScan_.front());
        lastPixelEdge_.push_back(lastScan_.back());
    }
    lastScan_ = scan;
    nadirs_.push_back({line, ties[kNadir]});

    if (region_ && region_->Crosses(scan)) {
        if (!crossing_)
            crossing_ = LineRange{line, line + 1};
        crossing_->end = line + 1;
    }
}

std::optional<GroundTrack> GroundTrackBuilder::Track() const
{
    if (nadirs_.empty())
        return std::nullopt;
    GroundTrack track;
    track.placedLines = static_cast<std::int32_t>(nadirs_.size());
    track.first = nadirs_.front();
    track.middle = nadirs_[nadirs_.size() / 2];
    track.last = nadirs_.back();
    track.northbound = nadirs_[std::min(kDirectionLines, nadirs_.size() - 1)].place.latitude >
                       nadirs_.front().place.latitude;
    track.south = south_;
    track.north = north_;
    track.crossing = crossing_;
    track.outline.assign(firstScan_.begin(), firstScan_.end());
    track.outline.insert(track.outline.end(), lastPixelEdge_.begin(), lastPixelEdge_.end());
    if (nadirs_.size() > 1) {
        track.outline.insert(track.outline.end(), lastScan_.rbegin(), lastScan_.rend());
        track.outline.insert(track.outline.end(), firstPixelEdge_.rbegin(), firstPixelEdge_.rend());
    }

    // The box's longitudes are what the widest stretch of uncovered degrees leaves.
    int gapStart = -1;
    int gapLength = 0;
    for (int start = 0; start < 360; ++start) {
        const auto at = [this](int i) { return degrees_[static_cast<std::size_t>(i % 360)]; };
        if (at(start).covered || !at(start + 359).covered)
            continue;
        int length = 0;
        while (length < 360 && !at(start + length).covered)
            ++length;
        if (length > gapLength) {
            gapStart = start;
            gapLength = length;
        }
    }
    if (gapStart < 0) {
        // Every longitude: the swath goes round the pole it comes nearest.
        track.west = -180;
        track.east = 180;
        if (north_ >= -south_)
            track.north = 90;
        else
            track.south = -90;
        return track;
    }
    const Degree& westmost = degrees_[static_cast<std::size_t>((gapStart + gapLength) % 360)];
    const Degree& eastmost = degrees_[static_cast<std::size_t>((gapStart + 359) % 360)];
    track.west = westmost.seen ? westmost.least : (gapStart + gapLength) % 360 - 180.0;
    track.east = eastmost.seen ? eastmost.most : (gapStart + 359) % 360 - 179.0;
    return track;
}

} // namespace orbanex
