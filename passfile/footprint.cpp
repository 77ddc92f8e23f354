/*
 * Splits a closed outline into rings that a flat map can draw. CutAtDateLine first unrolls the
 * longitudes so that neighbours never jump, adds corners at the pole when the outline goes round
 * one, then slides a 360-degree window over the result. ClipAt cuts out each window's piece, and
 * the sign of TwiceTheArea tells which way it runs.
 */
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
        // The two ends lie on different sides, so their longitudes differ and the division cannot
        // be by zero.
        if (inside(from) != inside(to)) {
            const double share = (longitude - from.longitude) / (to.longitude - from.longitude);
            kept.push_back({from.latitude + share * (to.latitude - from.latitude), longitude});
        }
    }
    return kept;
}

// Shoelace sum with longitude as x and latitude as y: positive for an anticlockwise ring, negative
// for a clockwise one.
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

} // namespace

std::vector<Outline> CutAtDateLine(const Outline& outline)
{
    if (outline.size() < 3)
        return {};
    // Longitudes carried on past +-180 so that no edge jumps.
    Outline carried = outline;
    // remainder() gives the shorter way round: from 170 to -170 is -340, hence 20, and the corner
    // is carried at 190.
    for (std::size_t i = 1; i < carried.size(); ++i)
        carried[i].longitude =
            carried[i - 1].longitude +
            std::remainder(outline[i].longitude - outline[i - 1].longitude, 360.0);
    const double closing =
        std::remainder(outline.front().longitude - outline.back().longitude, 360.0);
    // The turns of all edges add up to 0 when the outline goes round no pole and to a full 360
    // either way when it does; 180 tells them apart despite rounding.
    const double turned = carried.back().longitude + closing - carried.front().longitude;
    if (std::fabs(turned) > 180) {
        // Round a pole: along it from the last corner's longitude back to the first's.
        double latitudes = 0;
        for (const GroundPoint& p : outline)
            latitudes += p.latitude;
        const double pole = latitudes >= 0 ? 90 : -90;
        const double end = carried.back().longitude + closing;
        carried.push_back({pole, end});
        carried.push_back({pole, carried.front().longitude});
    }

    double west = carried.front().longitude;
    double east = west;
    for (const GroundPoint& p : carried) {
        west = std::min(west, p.longitude);
        east = std::max(east, p.longitude);
    }
    std::vector<Outline> pieces;
    // Each window covers -180 - shift to 180 - shift, beginning with the one that holds `west`. An
    // outline from 170 to 190 gives 170 to 180 at shift 0, then 180 to 190 at shift -360, moved
    // back to -180 to -170.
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
