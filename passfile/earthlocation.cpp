#include "earthlocation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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

} // namespace

std::optional<TiePoints> TiePointsOf(std::string_view record)
{
    if (record.size() < kTiePointsAt + kTiePoints * 8)
        return std::nullopt;
    if ((U32BE(record, kQualityAt) & kUntrustedPlaces) || record[kTimeProblemAt] != 0 ||
        record[kEarthLocationProblemAt] != 0)
        return std::nullopt;
    // Every line's are read: plain loops over the numbers, which the compiler runs several at once.
    // Both systems this builds for are little-endian.
    std::array<std::uint32_t, kTiePoints * 2> bigEndian;
    std::memcpy(bigEndian.data(), record.data() + kTiePointsAt, sizeof bigEndian);
    std::array<std::int32_t, kTiePoints * 2> values;
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::int32_t>(__builtin_bswap32(bigEndian[i]));
    std::uint32_t beyondLatitude = 0;
    std::uint32_t beyondLongitude = 0;
    std::uint32_t anyNonZero = 0;
    for (std::size_t i = 0; i < values.size(); i += 2) {
        beyondLatitude |= values[i] < -900000 || values[i] > 900000;
        beyondLongitude |= values[i + 1] < -1800000 || values[i + 1] > 1800000;
        anyNonZero |= static_cast<std::uint32_t>(values[i] | values[i + 1]);
    }
    if (beyondLatitude || beyondLongitude || anyNonZero == 0)
        return std::nullopt;
    std::optional<TiePoints> ties(std::in_place);
    for (std::size_t i = 0; i < ties->size(); ++i)
        (*ties)[i] = {values[2 * i] * kUnit, values[2 * i + 1] * kUnit};
    return ties;
}

GroundPoint PixelPosition(const TiePoints& ties, double pixel)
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
    Vector mix;
    for (int i = 0; i < 4; ++i) {
        const Vector v = UnitVectorOf(ties[static_cast<std::size_t>(first + i)]);
        mix.x += weights[i] * v.x;
        mix.y += weights[i] * v.y;
        mix.z += weights[i] * v.z;
    }
    return PointOf(mix);
}

} // namespace orbanex
