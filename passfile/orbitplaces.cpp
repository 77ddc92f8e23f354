/*
 * Places a pass's lines on the ground from its spacecraft's orbit instead of from its records.
 * PlaceFromOrbit needs the pass's times, spacecraft and bad lines read beforehand; it takes the
 * element set chosen for the middle of the pass and builds a scan from it. TrackFromOrbit traces
 * the lines through that scan into a GroundTrackBuilder, leaving out bad ones. Where no track can
 * be made, the reason goes into pass.noTrack.
 */
#include "orbitplaces.h"

#include "orbit/elementfile.h"

#include <algorithm>
#include <array>

namespace orbanex {

namespace {

// The level-1b tie points' pixels, so that a track from the orbit is made as one from the records,
// and the scan's first and last pixels after them.
std::vector<double> TracedPixels()
{
    std::vector<double> pixels;
    for (int k = 0; k < kTiePoints; ++k)
        pixels.push_back(kFirstTiePixel + k * kTiePixelStep);
    pixels.push_back(1);
    pixels.push_back(kScanSamples);
    return pixels;
}

std::optional<GroundTrack> TrackFromOrbit(const PassDescription& pass, const AvhrrScan& scan,
                                          double clockMs, const Region* region,
                                          const std::function<bool()>& keepGoing)
{
    const std::int32_t lineCount = pass.layout.lineCount;
    GroundTrackBuilder track(lineCount, region);
    std::array<GroundPoint, kTiePoints + 2> traced;
    TiePoints ties;
    auto bad = pass.badLines.begin();
    for (std::int32_t line = 1; line <= lineCount; ++line) {
        if (keepGoing && !keepGoing())
            return std::nullopt;
        bad = std::lower_bound(bad, pass.badLines.end(), line);
        if (bad != pass.badLines.end() && *bad == line)
            continue;
        const std::int64_t ms = pass.times.Of(line);
        if (ms == kNoTime || !scan.Trace(static_cast<double>(ms) + clockMs, traced))
            continue;
        // Traced places come in the order of TracedPixels: the tie points, then the first and last
        // pixels. The two indexes after the tie points rest on that order.
        std::copy_n(traced.begin(), kTiePoints, ties.begin());
        track.Add(line, ties, ScanEdges{traced[kTiePoints], traced[kTiePoints + 1]});
    }
    return track.Track();
}

} // namespace

void PlaceFromOrbit(PassDescription& pass, const OrbitSource& source, const Region* region,
                    const std::function<bool()>& keepGoing)
{
    if (!pass.times.Known()) {
        pass.noTrack = "its lines carry no times to place them by";
        return;
    }
    const int catalogNumber = CatalogNumberOf(pass.spacecraft);
    if (catalogNumber == 0) {
        pass.noTrack = pass.spacecraft.empty()
                           ? "its records name no spacecraft whose orbit would place them"
                           : "the orbit of " + pass.spacecraft + " is not known to orbanex";
        return;
    }
    const auto offsets = source.offsets.find(pass.spacecraft);
    // A spacecraft with no entry gets the default offsets and is still placed.
    const SpacecraftOffsets offset =
        offsets == source.offsets.end() ? SpacecraftOffsets{} : offsets->second;
    const double middleMs =
        (static_cast<double>(pass.times.Earliest()) + static_cast<double>(pass.times.Latest())) / 2;
    try {
        const ChosenElementSet chosen =
            ChooseElementSet(source.elementSets, catalogNumber, middleMs);
        const AvhrrScan scan(chosen.elements, TracedPixels(), offset.attitude);
        pass.track = TrackFromOrbit(pass, scan, offset.clockMs, region, keepGoing);
        pass.orbit = OrbitUsed{catalogNumber, EpochMs(chosen.elements), chosen.daysFromPass};
        if (!pass.track)
            pass.noTrack = "none of its lines has a sound time to place it by";
    } catch (const ElementSetRefused& refused) {
        pass.noTrack = std::string("no orbit for ") + pass.spacecraft + ": " + refused.what();
    } catch (const OrbitRefused& refused) {
        // Drops a track the description may already hold, so that none stands beside the reason
        // for having none.
        pass.track.reset();
        pass.noTrack = std::string("no orbit for ") + pass.spacecraft + ": " + refused.what();
    }
}

} // namespace orbanex
