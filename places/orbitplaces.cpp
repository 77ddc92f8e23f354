/*
 * Traces scan lines from a spacecraft's orbit and gathers them into a ground track. An OrbitPlacer
 * is made either from an OrbitSource, choosing an element set for the pass, or from the OrbitUsed
 * of an earlier placing, so that a line traced again has the same elements, offsets and pixels.
 * PlaceFromOrbit makes one of the first kind, asks it for each line in turn, and turns NoOrbit and
 * OrbitRefused into the words of `noTrack`.
 */
#include "orbitplaces.h"

#include "orbit/elementfile.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orbanex {

namespace {

// The scan's pixels, its first, the level-1b tie points' and its last, so that a track from the
// orbit is made as one from the records.
std::vector<double> ScanPixels()
{
    std::vector<double> pixels;
    for (int k = 0; k < kScanPoints; ++k)
        pixels.push_back(ScanPointPixel(k));
    return pixels;
}

} // namespace

OrbitPlacer::OrbitPlacer(const PassDescription& pass, const OrbitSource& source)
    : pass_(pass)
{
    if (!pass.times.Known())
        throw NoOrbit("its lines carry no times to place them by");
    const int catalogNumber = CatalogNumberOf(pass.spacecraft);
    if (catalogNumber == 0)
        throw NoOrbit(pass.spacecraft.empty()
                          ? "its records name no spacecraft whose orbit would place them"
                          : "the orbit of " + pass.spacecraft + " is not known to orbanex");
    // Asked before the element sets are looked for, so that the source's own reason is given
    // rather than the general one below.
    if (!source.refusal.empty())
        throw NoOrbit(source.refusal);
    if (!source.elementSets)
        throw NoOrbit("no element sets were given to place it by");
    const auto offsets = source.offsets.find(pass.spacecraft);
    const SpacecraftOffsets offset =
        offsets == source.offsets.end() ? SpacecraftOffsets{} : offsets->second;
    const double middleMs =
        (static_cast<double>(pass.times.Earliest()) + static_cast<double>(pass.times.Latest())) / 2;
    // The checks above stay outside this block: NoOrbit is itself a runtime_error, so the handler
    // would put "no orbit for" before their words too.
    try {
        const ChosenElementSet chosen = source.elementSets->Choose(catalogNumber, middleMs);
        scan_.emplace(chosen.elements, ScanPixels(), offset.attitude);
        used_ = OrbitUsed{catalogNumber,       chosen.elements, EpochMs(chosen.elements),
                          chosen.daysFromPass, offset,          source.file,
                          chosen.skipped};
    } catch (const std::runtime_error& refused) {
        // An element set refused, or an orbit SGP4 cannot follow.
        throw NoOrbit("no orbit for " + pass.spacecraft +
                      (source.file.empty() ? "" : " in " + source.file) + ": " + refused.what());
    }
    clockMs_ = offset.clockMs;
}

OrbitPlacer::OrbitPlacer(const PassDescription& pass, const OrbitUsed& used)
    : pass_(pass)
    , scan_(std::in_place, used.elements, ScanPixels(), used.offsets.attitude)
    , clockMs_(used.offsets.clockMs)
    , used_(used)
{
}

std::optional<ScanPlaces> OrbitPlacer::ScanOfLine(std::int32_t line) const
{
    // The search needs the bad lines in ascending order.
    if (std::binary_search(pass_.badLines.begin(), pass_.badLines.end(), line))
        return std::nullopt;
    const std::int64_t ms = pass_.times.Of(line);
    ScanPlaces scan;
    // The clock offset is added before tracing: a line at 10,000 ms with an offset of -250 is
    // traced at 9,750. Both constructors fill scan_ or throw, so it is not tested here.
    if (ms == kNoTime || !scan_->Trace(static_cast<double>(ms) + clockMs_, scan))
        return std::nullopt;
    // An orbit traced to no number is no place.
    const auto finite = [](const GroundPoint& p) {
        return std::isfinite(p.latitude) && std::isfinite(p.longitude);
    };
    if (!std::all_of(scan.begin(), scan.end(), finite))
        return std::nullopt;
    return scan;
}

void PlaceFromOrbit(const PassDescription& pass, PassPlaces& places, const OrbitSource& source,
                    const Region* region, const std::function<bool()>& keepGoing)
{
    try {
        const OrbitPlacer placer(pass, source);
        const std::int32_t lineCount = pass.layout.lineCount;
        GroundTrackBuilder track(lineCount, region);
        TiePoints ties;
        for (std::int32_t line = 1; line <= lineCount; ++line) {
            // Stopping here leaves `places` as it was, since the track and orbit are handed over
            // only after the last line.
            if (keepGoing && !keepGoing())
                return;
            const auto scan = placer.ScanOfLine(line);
            if (!scan)
                continue;
            // A scan is its first pixel, the tie points and its last pixel: with 51 tie points,
            // entries 1 to 51 are copied and entries 0 and 52 become the edges.
            std::copy(scan->begin() + 1, scan->end() - 1, ties.begin());
            track.Add(line, ties, ScanEdges{scan->front(), scan->back()});
        }
        places.track = track.Track();
        places.orbit = placer.Used();
        if (!places.track)
            places.noTrack = "none of its lines has a sound time to place it by";
    } catch (const NoOrbit& none) {
        places.noTrack = none.what();
    } catch (const OrbitRefused& refused) {
        // Tracing may be refused at any line; the lines placed before it are dropped with the
        // builder.
        places.track.reset();
        places.orbit.reset();
        places.noTrack = std::string("no orbit for ") + pass.spacecraft + ": " + refused.what();
    }
}

} // namespace orbanex
