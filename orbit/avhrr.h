#pragma once

namespace orbanex {

// The AVHRR/3's scan, as the NOAA KLM User's Guide (section 3.1) gives it and pyorbital's AVHRR
// geometry takes it: 2048 samples a line across +-55.37 degrees, 25 microseconds apart, six lines
// a second, the first sample at the start of the line; five channels, 1 and 2 visible, 3A/3B, 4
// and 5 thermal.
inline constexpr int kScanSamples = 2048;
inline constexpr double kScanHalfAngleDegrees = 55.37;
inline constexpr double kSampleSeconds = 25e-6;
inline constexpr int kChannels = 5;

} // namespace orbanex
