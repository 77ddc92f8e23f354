/*
 * Unpacks the land's rings from a packed run of bytes and derives the open coastlines from them.
 * TheLand runs ReadLand on first use and keeps the result, so LandRings and Coastlines hand out
 * two views of one reading. ReadLand pulls numbers through a Reader in the exact order they are
 * stored, turns each point into degrees and splits every ring where it follows the map's edge.
 * Graticule is computed afresh at each call and uses none of that data.
 */
#include "coastlines.h"

#include "coastlinedata.h"

#include <cstdint>
#include <stdexcept>

namespace orbanex {

namespace {

// The quantized points of the map's edges: its longitudes run from step 0 to step 99,999.
constexpr std::int64_t kLastStep = 99'999;

class Reader {
public:
    explicit Reader(std::span<const unsigned char> bytes)
        : bytes_(bytes)
    {
    }

    // Seven bits a byte, lowest first, the top bit meaning that more follow: 0xAC 0x02 is 44 + (2
    // << 7) = 300. Ten bytes without an end are refused.
    std::uint64_t Varint()
    {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (at_ >= bytes_.size())
                throw std::logic_error("the land's data ends inside a number");
            const unsigned char byte = bytes_[at_++];
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0)
                return value;
        }
        throw std::logic_error("the land's data holds a number too long");
    }

    std::int64_t Zigzag()
    {
        // The lowest bit carries the sign, so small steps either way stay short: 0, 1, 2, 3 stand
        // for 0, -1, 1, -2.
        const std::uint64_t value = Varint();
        return (value & 1) ? -static_cast<std::int64_t>(value >> 1) - 1
                           : static_cast<std::int64_t>(value >> 1);
    }

private:
    std::span<const unsigned char> bytes_;
    std::size_t at_ = 0;
};

struct Step {
    std::int64_t x;
    std::int64_t y;
};

GroundPoint PlaceOf(const Step& step)
{
    return {kLand.translateY + static_cast<double>(step.y) * kLand.scaleY,
            kLand.translateX + static_cast<double>(step.x) * kLand.scaleX};
}

// Both ends on the map's west edge, its east edge, or its south edge.
bool AlongTheMapsEdge(const Step& a, const Step& b)
{
    return (a.x == 0 && b.x == 0) || (a.x == kLastStep && b.x == kLastStep) ||
           (a.y == 0 && b.y == 0);
}

struct Land {
    std::vector<EarthLine> rings;
    std::vector<EarthLine> coasts;
};

Land ReadLand()
{
    Land land;
    Reader reader(kLand.rings);
    const std::uint64_t ringCount = reader.Varint();
    for (std::uint64_t ring = 0; ring < ringCount; ++ring) {
        std::vector<Step> steps(static_cast<std::size_t>(reader.Varint()));
        // Each point is stored as its difference from the one before, x first; the sum starts
        // again from 0, 0 for every ring.
        Step at{0, 0};
        for (Step& step : steps) {
            at.x += reader.Zigzag();
            at.y += reader.Zigzag();
            step = at;
        }
        EarthLine& outline = land.rings.emplace_back();
        for (const Step& step : steps)
            outline.push_back(PlaceOf(step));
        // Going round once from a point where the coast begins, cut where it runs along an edge.
        const std::size_t count = steps.size();
        // Looks for a point reached along an edge, so that no coast is split merely because the
        // ring's list begins in its middle. A ring that touches no edge starts at 0 and its coast
        // ends on its first point again.
        std::size_t start = 0;
        while (start < count && !AlongTheMapsEdge(steps[(start + count - 1) % count], steps[start]))
            ++start;
        if (start == count)
            start = 0;
        EarthLine coast{outline[start]};
        for (std::size_t i = 1; i <= count; ++i) {
            const std::size_t from = (start + i - 1) % count;
            const std::size_t to = (start + i) % count;
            // An edge segment ends the coast so far and the next begins at its far end. Between
            // two edge segments in a row only a single point gathers, which is dropped.
            if (AlongTheMapsEdge(steps[from], steps[to])) {
                if (coast.size() > 1)
                    land.coasts.push_back(std::move(coast));
                coast = {};
            }
            coast.push_back(outline[to]);
        }
        if (coast.size() > 1)
            land.coasts.push_back(std::move(coast));
    }
    return land;
}

const Land& TheLand()
{
    static const Land land = ReadLand();
    return land;
}

} // namespace

const std::vector<EarthLine>& LandRings()
{
    return TheLand().rings;
}

const std::vector<EarthLine>& Coastlines()
{
    return TheLand().coasts;
}

std::vector<EarthLine> Graticule(int step)
{
    constexpr int kPointsADegree = 4;
    std::vector<EarthLine> lines;
    // Whole numbers drive the loops, so no rounding gathers; `step` must be positive for them to
    // end. For 30 the parallels are -60 to 60, and the meridians -180 to 150, as 180 would repeat
    // -180.
    for (int latitude = -90 + step; latitude < 90; latitude += step) {
        EarthLine& parallel = lines.emplace_back();
        for (int at = -180 * kPointsADegree; at <= 180 * kPointsADegree; ++at)
            parallel.push_back(
                {static_cast<double>(latitude), static_cast<double>(at) / kPointsADegree});
    }
    for (int longitude = -180; longitude < 180; longitude += step) {
        EarthLine& meridian = lines.emplace_back();
        for (int at = -90 * kPointsADegree; at <= 90 * kPointsADegree; ++at)
            meridian.push_back(
                {static_cast<double>(at) / kPointsADegree, static_cast<double>(longitude)});
    }
    return lines;
}

} // namespace orbanex
