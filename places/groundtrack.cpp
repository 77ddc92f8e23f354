#include "groundtrack.h"

#include "greatcircle.h"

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
// Its points are close enough that straight steps in degrees between them, as a map draws them,
// keep this close to the great circles the scans and edges follow.
constexpr double kOutlineToleranceKm = 0.1;
// The box takes every line's outermost tie points and nadir, and the ground they sweep from one
// line to the next; every point of the scan, its edges included, of the first line, the last and
// one in this many between. Between two such scans, 18 km apart, the swath's extremes lie at its
// sides and nadir, and move by metres.
constexpr std::size_t kWholeScanStep = 16;
// The edges traced from a line's looks shift those of the lines up to this many placed lines on.
constexpr std::size_t kShiftStep = 128;

int DegreeOf(double longitude)
{
    return std::clamp(static_cast<int>(longitude + 180), 0, 359);
}

} // namespace

void GroundTrackBuilder::Coverage::See(const GroundPoint& point)
{
    south = std::min(south, point.latitude);
    north = std::max(north, point.latitude);
    Degree& degree = degrees[static_cast<std::size_t>(DegreeOf(point.longitude))];
    degree.least = std::min(degree.least, point.longitude);
    degree.most = std::max(degree.most, point.longitude);
    degree.seen = true;
    degree.covered = true;
}

// The degrees between two neighbouring points, the shorter way round.
void GroundTrackBuilder::Coverage::Cover(double from, double to)
{
    // Neighbouring lines' points, nearly always under a degree apart, have no degree between.
    if (std::fabs(to - from) < 1)
        return;
    double span = to - from;
    if (span > 180)
        span -= 360;
    else if (span < -180)
        span += 360;
    const int steps = static_cast<int>(std::ceil(std::fabs(span)));
    for (int step = 1; step < steps; ++step) {
        double longitude = from + span * step / steps;
        if (longitude >= 180)
            longitude -= 360;
        else if (longitude < -180)
            longitude += 360;
        degrees[static_cast<std::size_t>(DegreeOf(longitude))].covered = true;
    }
}

void GroundTrackBuilder::Coverage::SeeScan(const Scan& scan)
{
    See(scan.front());
    for (std::size_t i = 1; i < scan.size(); ++i) {
        See(scan[i]);
        Cover(scan[i - 1].longitude, scan[i].longitude);
    }
}

ScanEdges GroundTrackBuilder::EdgesOfLine(const TiePoints& ties,
                                          const std::optional<ScanEdges>& edges) const
{
    return edges ? *edges : shift_.EdgesOf(ties);
}

void GroundTrackBuilder::Add(std::int32_t line, const TiePoints& ties,
                             const std::optional<ScanEdges>& edges)
{
    // Most lines count by their outermost tie points and nadir alone; the edges beyond the
    // outermost tie points take a little trigonometry, done where the whole scan counts.
    const auto placed = static_cast<std::size_t>(placed_);
    const GroundPoint& nadir = ties[kNadir];
    if (placed % kShiftStep == 0 && !edges)
        shift_ = EdgeShift::Of(ties);
    if (placed % kWholeScanStep == 0 || region_)
        AddScan(line, ScanOf(ties, EdgesOfLine(ties, edges)), placed % kWholeScanStep == 0);
    if (placed % kWholeScanStep != 0) {
        coverage_.See(ties.front());
        coverage_.See(nadir);
        coverage_.See(ties.back());
    }
    if (placed > 0) {
        coverage_.Cover(lastTies_.front().longitude, ties.front().longitude);
        coverage_.Cover(last_.place.longitude, nadir.longitude);
        coverage_.Cover(lastTies_.back().longitude, ties.back().longitude);
        if (placed % kOutlineStep == 0) {
            const ScanEdges ends = EdgesOfLine(lastTies_, lastEdges_);
            firstPixelEdge_.push_back(ends.first);
            lastPixelEdge_.push_back(ends.last);
        }
    }
    lastTies_ = ties;
    lastEdges_ = edges;
    last_ = {line, nadir};
    if (placed == 0)
        first_ = last_;
    if (placed <= kDirectionLines)
        setOut_ = last_;
    if (placed == 0 || std::abs(line - middleLine_) < std::abs(middle_.line - middleLine_))
        middle_ = last_;
    ++placed_;
}

// What a line's whole scan counts for: the box, where `counted`, the first line's scan, and the
// lines that cross the region.
void GroundTrackBuilder::AddScan(std::int32_t line, const Scan& scan, bool counted)
{
    if (counted)
        coverage_.SeeScan(scan);
    if (placed_ == 0)
        firstScan_ = scan;
    if (region_ && region_->Crosses(scan)) {
        if (!crossing_)
            crossing_ = LineRange{line, line + 1};
        crossing_->end = line + 1;
    }
}

std::optional<GroundTrack> GroundTrackBuilder::Track() const
{
    if (placed_ == 0)
        return std::nullopt;
    GroundTrack track;
    track.placedLines = placed_;
    track.first = first_;
    track.middle = middle_;
    track.last = last_;
    track.northbound = setOut_.place.latitude > first_.place.latitude;
    const Scan lastScan = ScanOf(lastTies_, EdgesOfLine(lastTies_, lastEdges_));
    Coverage coverage = coverage_;
    coverage.SeeScan(lastScan);
    track.south = coverage.south;
    track.north = coverage.north;
    track.crossing = crossing_;
    // One scan outlines no area, only the sliver between it and its chord.
    if (placed_ > 1) {
        track.outline.assign(firstScan_.begin(), firstScan_.end());
        track.outline.insert(track.outline.end(), lastPixelEdge_.begin(), lastPixelEdge_.end());
        track.outline.insert(track.outline.end(), lastScan.rbegin(), lastScan.rend());
        track.outline.insert(track.outline.end(), firstPixelEdge_.rbegin(), firstPixelEdge_.rend());
        track.outline = AlongTheEarth(track.outline, kOutlineToleranceKm, true);
    }

    // The box's longitudes are what the widest stretch of uncovered degrees leaves.
    int gapStart = -1;
    int gapLength = 0;
    for (int start = 0; start < 360; ++start) {
        const auto at = [&](int i) { return coverage.degrees[static_cast<std::size_t>(i % 360)]; };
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
        if (coverage.north >= -coverage.south)
            track.north = 90;
        else
            track.south = -90;
        return track;
    }
    const Coverage::Degree& westmost =
        coverage.degrees[static_cast<std::size_t>((gapStart + gapLength) % 360)];
    const Coverage::Degree& eastmost =
        coverage.degrees[static_cast<std::size_t>((gapStart + 359) % 360)];
    track.west = westmost.seen ? westmost.least : (gapStart + gapLength) % 360 - 180.0;
    track.east = eastmost.seen ? eastmost.most : (gapStart + 359) % 360 - 179.0;
    return track;
}

} // namespace orbanex
