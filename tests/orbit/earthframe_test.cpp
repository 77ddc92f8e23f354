#include "orbit/earthframe.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace orbanex {
namespace {

constexpr double kA = 6378.137;
constexpr double kF = 1 / 298.257223563;
constexpr double kE2 = kF * (2 - kF);

// The earth-fixed point at a geodetic latitude, longitude (degrees) and height (km), WGS 84.
Vector3 PointAt(double latitude, double longitude, double height)
{
    const double phi = latitude * std::numbers::pi / 180;
    const double lambda = longitude * std::numbers::pi / 180;
    const double n = kA / std::sqrt(1 - kE2 * std::sin(phi) * std::sin(phi));
    return {(n + height) * std::cos(phi) * std::cos(lambda),
            (n + height) * std::cos(phi) * std::sin(lambda),
            (n * (1 - kE2) + height) * std::sin(phi)};
}

// As the report's own code gives it (python3-sgp4's gstime) for 1992-08-20 12:14 UT1.
TEST(EarthFrame, SiderealTimeOfTheReportsExample)
{
    EXPECT_NEAR(GreenwichSiderealTime(2448855.009722) * 180 / std::numbers::pi, 152.5787076, 1e-6);
    EXPECT_DOUBLE_EQ(JulianDateOf(0), 2440587.5);
}

// Geodetic places back from their earth-fixed points, at the ground and at a satellite's height.
TEST(EarthFrame, GeodeticPlacesRoundTrip)
{
    for (const double height : {0.0, 850.0})
        for (const auto& [latitude, longitude] :
             {std::pair{0.0, 0.0}, std::pair{45.0, 179.999}, std::pair{-63.5, -179.999},
              std::pair{89.9999, 12.0}, std::pair{-89.9999, -100.0}, std::pair{51.5, -0.1}}) {
            const GroundPoint back = GeodeticOf(PointAt(latitude, longitude, height));
            EXPECT_NEAR(back.latitude, latitude, 1e-9) << latitude << "," << longitude;
            EXPECT_NEAR(back.longitude, longitude, 1e-9) << latitude << "," << longitude;
        }
}

TEST(EarthFrame, RaysMeetTheEllipsoidOrMissIt)
{
    const auto equator = WhereRayMeetsEarth({7200, 0, 0}, {-1, 0, 0});
    ASSERT_TRUE(equator);
    EXPECT_NEAR((*equator)[0], kA, 1e-9);
    const auto pole = WhereRayMeetsEarth({0, 0, 7200}, {0, 0, -3});
    ASSERT_TRUE(pole);
    EXPECT_NEAR((*pole)[2], kA * (1 - kF), 1e-9);
    // A slanted ray lands on the surface: its geodetic height is zero.
    const auto slanted = WhereRayMeetsEarth({7200, 0, 0}, {-1, 0.3, 0.2});
    ASSERT_TRUE(slanted);
    const GroundPoint place = GeodeticOf(*slanted);
    const Vector3 surface = PointAt(place.latitude, place.longitude, 0);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR((*slanted)[i], surface[i], 1e-6);
    EXPECT_FALSE(WhereRayMeetsEarth({7200, 0, 0}, {1, 0, 0})); // away from the earth
    EXPECT_FALSE(WhereRayMeetsEarth({7200, 0, 0}, {0, 1, 0})); // past it, beside the limb
}

} // namespace
} // namespace orbanex
