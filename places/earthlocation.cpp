#include "earthlocation.h"

#include "linelooks.h"
#include "orbit/avhrrscan.h"
#include "passfile/bytefields.h"
#include "unitvector.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orbanex {

namespace {

// A line's places are worked out from its time: a line flagged "do not use", out of time
// sequence or without earth location has none to trust, nor one with a time or an earth location
// problem code.
constexpr std::uint32_t kUntrustedPlaces =
    level1b::kDoNotUse | level1b::kTimeSequenceError | level1b::kNoEarthLocation;
constexpr double kUnit = 1e-4;

} // namespace

bool PlacesTrusted(std::string_view record)
{
    return record.size() > level1b::kEarthLocationProblemAt &&
           (U32BE(record, level1b::kQualityAt) & kUntrustedPlaces) == 0 &&
           record[level1b::kTimeProblemAt] == 0 && record[level1b::kEarthLocationProblemAt] == 0;
}

bool TiePointsOf(std::string_view record, TiePoints& ties)
{
    return record.size() >= level1b::kPlacesEnd && PlacesTrusted(record) &&
           TiePointsFrom(
               record.substr(level1b::kTiePointsAt, level1b::kPlacesEnd - level1b::kTiePointsAt),
               ties);
}

bool TiePointsFrom(std::string_view places, TiePoints& ties)
{
    // Every line's are read, in one plain pass over the numbers that keeps no branch in it: a
    // value is out of its range when, moved up by the range's half, it is above the whole range
    // as an unsigned number.
    const char* at = places.data();
    std::uint32_t highestLatitude = 0;
    std::uint32_t highestLongitude = 0;
    std::uint32_t anyNonZero = 0;
    for (std::size_t i = 0; i < kTiePoints; ++i, at += 8) {
        std::uint32_t bigEndian[2];
        std::memcpy(bigEndian, at, sizeof bigEndian);
        const std::uint32_t latitude = __builtin_bswap32(bigEndian[0]);
        const std::uint32_t longitude = __builtin_bswap32(bigEndian[1]);
        highestLatitude = std::max(highestLatitude, latitude + 900000);
        highestLongitude = std::max(highestLongitude, longitude + 1800000);
        anyNonZero |= latitude | longitude;
        ties[i] = {static_cast<std::int32_t>(latitude) * kUnit,
                   static_cast<std::int32_t>(longitude) * kUnit};
    }
    return highestLatitude <= 1800000 && highestLongitude <= 3600000 && anyNonZero != 0;
}

Vector3 PixelDirection(const TiePoints& ties, double pixel)
{
    // The four tie points about the pixel (the first or last four beyond them), mixed by the
    // weights of the cubic through them.
    const double along = (pixel - kFirstTiePixel) / kTiePixelStep;
    const int first = std::clamp(static_cast<int>(std::floor(along)) - 1, 0, kTiePoints - 4);
    const double x = along - first;
    const double weights[4] = {
        -(x - 1) * (x - 2) * (x - 3) / 6,
        x * (x - 2) * (x - 3) / 2,
        -x * (x - 1) * (x - 3) / 2,
        x * (x - 1) * (x - 2) / 6,
    };
    Vector3 mix{};
    for (int i = 0; i < 4; ++i) {
        const Vector3 v = UnitVectorOf(ties[static_cast<std::size_t>(first + i)]);
        // Written out: as a loop over the axes this cost --info --region 6 %.
        mix[0] += weights[i] * v[0];
        mix[1] += weights[i] * v[1];
        mix[2] += weights[i] * v[2];
    }
    return mix;
}

GroundPoint PixelPosition(const TiePoints& ties, double pixel)
{
    return PlaceOfVector(PixelDirection(ties, pixel));
}

double ScanPointPixel(int k)
{
    if (k == 0)
        return 1;
    if (k == kScanPoints - 1)
        return kScanSamples;
    return kFirstTiePixel + (k - 1) * kTiePixelStep;
}

ScanPlaces ScanOf(const TiePoints& ties, const std::optional<ScanEdges>& edges)
{
    const ScanEdges ends = edges ? *edges : EdgesOf(ties);
    ScanPlaces scan;
    scan.front() = ends.first;
    std::copy(ties.begin(), ties.end(), scan.begin() + 1);
    scan.back() = ends.last;
    return scan;
}

} // namespace orbanex
