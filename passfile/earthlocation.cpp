#include "earthlocation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orbanex {

namespace {

constexpr std::size_t kQualityAt = 24;
// A line's places are worked out from its time: a line flagged "do not use", out of time
// sequence or without earth location has none to trust, nor one with a time or an earth location
// problem code.
constexpr std::uint32_t kUntrustedPlaces = 1u << 31 | 1u << 30 | 1u << 27;
constexpr std::size_t kTimeProblemAt = 29;
constexpr std::size_t kEarthLocationProblemAt = 31;
constexpr std::size_t kTiePointsAt = 640;
constexpr double kUnit = 1e-4;
constexpr double kRadians = std::numbers::pi / 180;

struct Vector {
    double x = 0;
    double y = 0;
    double z = 0;
};

Vector UnitVectorOf(const GroundPoint& point)
{
    const double latitude = point.latitude * kRadians;
    const double longitude = point.longitude * kRadians;
    return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude),
            std::sin(latitude)};
}

GroundPoint PointOf(const Vector& v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {std::asin(std::clamp(v.z / length, -1.0, 1.0)) / kRadians,
            std::atan2(v.y, v.x) / kRadians};
}

std::uint32_t U32BE(std::string_view bytes, std::size_t at)
{
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

std::int32_t I32BE(std::string_view bytes, std::size_t at)
{
    return static_cast<std::int32_t>(U32BE(bytes, at));
}

} // namespace

std::optional<TiePoints> TiePointsOf(std::string_view record)
{
    if (record.size() < kTiePointsAt + kTiePoints * 8)
        return std::nullopt;
    if ((U32BE(record, kQualityAt) & kUntrustedPlaces) || record[kTimeProblemAt] != 0 ||
        record[kEarthLocationProblemAt] != 0)
        return std::nullopt;
    TiePoints ties;
    bool allZero = true;
    for (int i = 0; i < kTiePoints; ++i) {
        const std::size_t at = kTiePointsAt + static_cast<std::size_t>(i) * 8;
        const std::int32_t latitude = I32BE(record, at);
        const std::int32_t longitude = I32BE(record, at + 4);
        if (std::abs(latitude) > 900000 || std::abs(longitude) > 1800000)
            return std::nullopt;
        allZero = allZero && latitude == 0 && longitude == 0;
        ties[static_cast<std::size_t>(i)] = {latitude * kUnit, longitude * kUnit};
    }
    if (allZero)
        return std::nullopt;
    return ties;
}

GroundPoint PixelPosition(const TiePoints& ties, double pixel)
{
    const double along = (pixel - kFirstTiePixel) / kTiePixelStep;
    const int before = std::clamp(static_cast<int>(std::floor(along)), 0, kTiePoints - 2);
    const double share = along - before;
    const Vector a = UnitVectorOf(ties[static_cast<std::size_t>(before)]);
    const Vector b = UnitVectorOf(ties[static_cast<std::size_t>(before + 1)]);
    return PointOf(
        {a.x + share * (b.x - a.x), a.y + share * (b.y - a.y), a.z + share * (b.z - a.z)});
}

} // namespace orbanex
