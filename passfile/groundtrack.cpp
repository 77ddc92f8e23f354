#include "groundtrack.h"

#include <algorithm>
#include <cmath>

namespace orbanex {

namespace {

// The tie point at pixel 1025, the line's nadir.
constexpr std::size_t kNadir = kTiePoints / 2;

} // namespace

void GroundTrackBuilder::Add(std::int32_t, const TiePoints& ties)
{
    nadirs_.push_back(ties[kNadir]);
    // The swath's edges are the first and last pixels; between them every tie point counts.
    const auto take = [this](const GroundPoint& point) {
        south_ = std::min(south_, point.latitude);
        north_ = std::max(north_, point.latitude);
        west180_ = std::min(west180_, point.longitude);
        east180_ = std::max(east180_, point.longitude);
        const double around = point.longitude < 0 ? point.longitude + 360 : point.longitude;
        west360_ = std::min(west360_, around);
        east360_ = std::max(east360_, around);
    };
    for (std::size_t i = 0; i < ties.size(); ++i) {
        take(ties[i]);
        // Neighbouring tie points 40 pixels apart lie half a world apart in longitude only
        // where the scan goes over a pole between them.
        if (i > 0 &&
            std::fabs(std::remainder(ties[i].longitude - ties[i - 1].longitude, 360.0)) > 90) {
            if (ties[i].latitude > 0)
                overNorthPole_ = true;
            else
                overSouthPole_ = true;
        }
    }
    take(PixelPosition(ties, 1));
    take(PixelPosition(ties, 2048));
}

std::optional<GroundTrack> GroundTrackBuilder::Track() const
{
    if (nadirs_.empty())
        return std::nullopt;
    GroundTrack track;
    track.placedLines = static_cast<std::int32_t>(nadirs_.size());
    track.first = nadirs_.front();
    const std::size_t middle = nadirs_.size() / 2;
    track.middle = nadirs_[middle];
    track.last = nadirs_.back();
    // The direction at the middle, where a pass over a pole is not turning.
    const std::size_t before = middle > 0 ? middle - 1 : 0;
    const std::size_t after = std::min(middle + 1, nadirs_.size() - 1);
    track.northbound = nadirs_[after].latitude > nadirs_[before].latitude;
    track.south = overSouthPole_ ? -90 : south_;
    track.north = overNorthPole_ ? 90 : north_;
    const double span180 = east180_ - west180_;
    const double span360 = east360_ - west360_;
    if (overNorthPole_ || overSouthPole_) {
        track.west = -180;
        track.east = 180;
    } else if (span180 <= span360) {
        track.west = west180_;
        track.east = east180_;
    } else {
        track.west = west360_ > 180 ? west360_ - 360 : west360_;
        track.east = east360_ > 180 ? east360_ - 360 : east360_;
    }
    return track;
}

} // namespace orbanex
