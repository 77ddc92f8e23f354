#include "alongtrack.h"

#include "unitvector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orbanex {

namespace {

// A polar orbiter's nadir moves over the turning earth at 6.1 to 7.0 km a second (NOAA's at
// 850 km, MetOp's at 817 km); the places' rounding and the line times' milliseconds add a little.
constexpr double kSlowestKmPerSecond = 5.8;
constexpr double kFastestKmPerSecond = 7.4;
constexpr double kSlackKm = 3;
// Over a longer gap the track bends round the earth: such lines are not held to each other.
constexpr double kLongestCheckedSeconds = 300;
constexpr double kEarthRadiusKm = 6371;
// Runs followed at once: the good one and the noise about it.
constexpr std::size_t kRuns = 8;

// Lines this close in time are a few kilometres apart, where the plane of latitude and longitude
// scaled by the cosine of the latitude measures to metres: far cheaper than the sphere.
constexpr double kNearSeconds = 2;

double NearDistanceKm(const GroundPoint& a, const GroundPoint& b)
{
    constexpr double kRadians = std::numbers::pi / 180;
    const double north = (b.latitude - a.latitude) * kRadians;
    double across = std::fabs(b.longitude - a.longitude);
    if (across > 180)
        across = 360 - across;
    const double east = across * kRadians * RoughCosine((a.latitude + b.latitude) / 2 * kRadians);
    return kEarthRadiusKm * std::sqrt(north * north + east * east);
}

double DistanceKm(const GroundPoint& a, const GroundPoint& b)
{
    const Vector3 u = UnitVectorOf(a);
    const Vector3 v = UnitVectorOf(b);
    return kEarthRadiusKm * std::atan2(std::sqrt(Dot(Cross(u, v), Cross(u, v))), Dot(u, v));
}

} // namespace

bool NadirFollows(const TimedNadir& before, const TimedNadir& after)
{
    const double seconds = std::fabs(static_cast<double>(after.ms - before.ms)) / 1000;
    if (seconds > kLongestCheckedSeconds)
        return true;
    const double km = seconds <= kNearSeconds ? NearDistanceKm(before.place, after.place)
                                              : DistanceKm(before.place, after.place);
    return km >= kSlowestKmPerSecond * seconds - kSlackKm &&
           km <= kFastestKmPerSecond * seconds + kSlackKm;
}

namespace {

struct Run {
    std::size_t id = 0;
    std::size_t length = 0;
    TimedNadir last;
};

} // namespace

std::vector<std::uint8_t> AlongTheTrack(std::span<const TimedNadir> lines)
{
    std::vector<std::size_t> runOf(lines.size());
    std::vector<Run> runs;
    std::vector<std::size_t> lengths; // by run id
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Run* joined = nullptr;
        for (Run& run : runs)
            if ((!joined || run.length > joined->length) && NadirFollows(run.last, lines[i]))
                joined = &run;
        if (!joined) {
            if (runs.size() == kRuns)
                runs.erase(
                    std::min_element(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
                        return a.length < b.length;
                    }));
            joined = &runs.emplace_back(Run{lengths.size(), 0, {}});
            lengths.push_back(0);
        }
        joined->last = lines[i];
        ++joined->length;
        lengths[joined->id] = joined->length;
        runOf[i] = joined->id;
    }
    const auto longest = static_cast<std::size_t>(std::max_element(lengths.begin(), lengths.end()) -
                                                  lengths.begin());
    std::vector<std::uint8_t> kept(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        kept[i] = runOf[i] == longest;
    return kept;
}

} // namespace orbanex
