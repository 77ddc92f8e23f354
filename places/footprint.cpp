#include "footprint.h"

#include <algorithm>
#include <cmath>

namespace orbanex {

namespace {

// The corners of `ring` on the side of the vertical line at `longitude` that `keepWest` names,
// with a corner added where each edge crosses it.
Outline ClipAt(const Outline& ring, double longitude, bool keepWest)
{
    const auto inside = [&](const GroundPoint& p) {
        return keepWest ? p.longitude <= longitude : p.longitude >= longitude;
    };
    Outline kept;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const GroundPoint& from = ring[i];
        const GroundPoint& to = ring[(i + 1) % ring.size()];
        if (inside(from))
            kept.push_back(from);
        if (inside(from) != inside(to)) {
            const double share = (longitude - from.longitude) / (to.longitude - from.longitude);
            kept.push_back({from.latitude + share * (to.latitude - from.latitude), longitude});
        }
    }
    return kept;
}

double TwiceTheArea(const Outline& ring)
{
    double sum = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const GroundPoint& a = ring[i];
        const GroundPoint& b = ring[(i + 1) % ring.size()];
        sum += a.longitude * b.latitude - b.longitude * a.latitude;
    }
    return sum;
}

// A ring that goes round a pole, its longitudes carried on so that they turn by `turned` (360 or
// -360) from its first corner back to it, as one outline that runs from the date line round to the
// date line again, then along it to the pole, along the pole and back. Cut there, the swath is one
// polygon; cut anywhere else, the two meridians to the pole would leave out a wedge of it.
Outline ClosedAlongThePole(const Outline& ring, double turned)
{
    double latitudes = 0;
    for (const GroundPoint& p : ring)
        latitudes += p.latitude;
    const double pole = latitudes >= 0 ? 90 : -90;
    const std::size_t count = ring.size();
    const auto corner = [&](std::size_t i) {
        GroundPoint p = ring[i % count];
        if (i >= count)
            p.longitude += turned;
        return p;
    };
    // The first edge that crosses a date line, 180 degrees and a whole number of turns from 0.
    for (std::size_t i = 0; i < count; ++i) {
        const GroundPoint from = corner(i);
        const GroundPoint to = corner(i + 1);
        const double line =
            180 + 360 * std::floor(std::max(from.longitude, to.longitude) / 360 - 0.5);
        const bool crosses = std::min(from.longitude, to.longitude) < line &&
                             std::max(from.longitude, to.longitude) >= line;
        if (!crosses)
            continue;
        const double share = (line - from.longitude) / (to.longitude - from.longitude);
        const GroundPoint crossing{from.latitude + share * (to.latitude - from.latitude), line};
        Outline closed{crossing};
        for (std::size_t k = i + 1; k <= i + count; ++k)
            closed.push_back(corner(k));
        const double around = line + turned;
        closed.push_back({crossing.latitude, around});
        closed.push_back({pole, around});
        closed.push_back({pole, line});
        return closed;
    }
    return ring;
}

} // namespace

std::vector<Outline> CutAtDateLine(const Outline& outline)
{
    if (outline.size() < 3)
        return {};
    // Longitudes carried on past +-180 so that no edge jumps.
    Outline carried = outline;
    for (std::size_t i = 1; i < carried.size(); ++i)
        carried[i].longitude =
            carried[i - 1].longitude +
            std::remainder(outline[i].longitude - outline[i - 1].longitude, 360.0);
    const double closing =
        std::remainder(outline.front().longitude - outline.back().longitude, 360.0);
    const double turned = carried.back().longitude + closing - carried.front().longitude;
    if (std::fabs(turned) > 180)
        carried = ClosedAlongThePole(carried, turned);

    double west = carried.front().longitude;
    double east = west;
    for (const GroundPoint& p : carried) {
        west = std::min(west, p.longitude);
        east = std::max(east, p.longitude);
    }
    std::vector<Outline> pieces;
    for (double shift = -360 * std::floor((west + 180) / 360); - shift - 180 < east; shift -= 360) {
        Outline piece = ClipAt(ClipAt(carried, 180 - shift, true), -180 - shift, false);
        if (piece.size() < 3 || TwiceTheArea(piece) == 0)
            continue;
        for (GroundPoint& p : piece)
            p.longitude = std::clamp(p.longitude + shift, -180.0, 180.0);
        if (TwiceTheArea(piece) < 0)
            std::reverse(piece.begin(), piece.end());
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

} // namespace orbanex
