#pragma once

#include "elementset.h"

#include <array>
#include <stdexcept>

namespace orbanex {

// An orbit SGP4 cannot follow: a deep-space one (a period of 225 minutes or more, which the
// weather satellites' never is), elements out of their range, or a satellite decayed by the time
// asked for. The message says which.
class OrbitRefused : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Where a satellite is, in kilometres, and how fast it goes, in kilometres a second, in the
// true-equator mean-equinox frame SGP4 works in.
struct OrbitState {
    std::array<double, 3> position{};
    std::array<double, 3> velocity{};
};

// The near-earth SGP4 propagator, with the WGS 72 constants the element sets are made with, as
// "Revisiting Spacetrack Report #3" (Vallado, Crawford, Hujsak and Kelso, AIAA 2006-6753) gives
// it. Throws OrbitRefused for a deep-space orbit.
class Sgp4 {
public:
    explicit Sgp4(const ElementSet& elements);

    // The state `minutes` after the element set's epoch (before it when negative). Throws
    // OrbitRefused where the elements no longer describe an orbit.
    OrbitState At(double minutes) const;

private:
    ElementSet elements_;
    // The mean motion with the Kozai terms taken out, and what the secular and periodic terms
    // use, named as the report names them.
    double no_ = 0;
    double ao_ = 0;
    bool simple_ = false; // perigee under 220 km: the higher-order drag terms are left out
    double con41_ = 0;
    double x1mth2_ = 0;
    double x7thm1_ = 0;
    double eta_ = 0;
    double cc1_ = 0;
    double cc4_ = 0;
    double cc5_ = 0;
    double d2_ = 0;
    double d3_ = 0;
    double d4_ = 0;
    double delmo_ = 0;
    double sinmao_ = 0;
    double mdot_ = 0;
    double argpdot_ = 0;
    double nodedot_ = 0;
    double omgcof_ = 0;
    double xmcof_ = 0;
    double nodecf_ = 0;
    double t2cof_ = 0;
    double t3cof_ = 0;
    double t4cof_ = 0;
    double t5cof_ = 0;
    double xlcof_ = 0;
    double aycof_ = 0;
};

} // namespace orbanex
