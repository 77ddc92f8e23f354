#pragma once

#include "avhrr.h"
#include "groundpoint.h"
#include "sgp4.h"

#include <span>
#include <vector>

namespace orbanex {

// The look angle of sample `sample` (1 to 2048) from nadir, in radians: +55.37 degrees for the
// first sample, which looks to the right of the direction of flight, -55.37 for the last.
double ScanAngleOf(double sample);

// How a spacecraft's instrument is turned from where it should look, in radians, as pyorbital's
// AVHRR geometry takes them: roll about the direction of flight (positive looks further right),
// then pitch about the axis across it (positive looks behind), then yaw about the look down
// (positive turns the scan anticlockwise seen from above).
struct Attitude {
    double roll = 0;
    double pitch = 0;
    double yaw = 0;
};

// Where chosen samples of AVHRR lines lie on the WGS 84 ellipsoid, for one satellite's orbit. At
// each sample's time the instrument looks down, along the line from the ellipsoid point beneath
// the satellite to the earth's centre, turned by the scan angle about the velocity and then by the
// attitude; the look is traced to the ellipsoid in SGP4's inertial frame and the point met turned
// with the earth after.
//
// SGP4 runs once a line, at its middle: over the 51 ms of a scan the satellite's state is carried
// by its velocity and its pull towards the earth's centre, and the look's frame by its ends, to
// within millimetres. The samples' trigonometry is done once for every line.
class AvhrrScan {
public:
    // Throws OrbitRefused for an orbit SGP4 cannot follow.
    AvhrrScan(const ElementSet& elements, std::vector<double> samples, Attitude attitude = {});

    // The places of the samples, in the order given, along the line whose first sample was taken
    // at `lineMs` (UTC milliseconds since 1970); `places` holds one for each sample. False when a
    // look misses the earth. Throws OrbitRefused where the elements no longer describe an orbit.
    bool Trace(double lineMs, std::span<GroundPoint> places) const;

private:
    struct Sample {
        double seconds;  // after the line's first sample
        double fraction; // of the way from the line's first sample to its last
        double cosine;   // of the angle the look is turned by about the velocity
        double sine;
    };

    Sgp4 orbit_;
    double epochMs_;
    Attitude attitude_;
    std::vector<Sample> samples_;
};

} // namespace orbanex
