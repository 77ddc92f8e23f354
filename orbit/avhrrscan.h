#pragma once

#include "groundpoint.h"
#include "sgp4.h"

#include <optional>

namespace orbanex {

// The AVHRR's scan: 2048 samples a line across +-55.37 degrees, 25 microseconds apart, six lines
// a second, the first sample at the start of the line.
constexpr int kScanSamples = 2048;
constexpr double kScanHalfAngleDegrees = 55.37;
constexpr double kSampleSeconds = 25e-6;

// The look angle of sample `sample` (1 to 2048) from nadir, in radians: +55.37 degrees for the
// first sample, which looks to the right of the direction of flight, -55.37 for the last.
double ScanAngleOf(double sample);

// Where sample `sample` of the line scanned from `lineMs` (UTC milliseconds since 1970) lies on
// the WGS 84 ellipsoid: the satellite's place at the sample's time from `orbit`, looking down
// (at the ellipsoid point beneath it) turned by the scan angle about its velocity. Nothing when
// the look misses the earth. Throws OrbitRefused where the orbit cannot be followed.
std::optional<GroundPoint> SamplePlace(const Sgp4& orbit, double epochMs, double lineMs,
                                       double sample);

} // namespace orbanex
