#pragma once

#include "syntheticpass.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace orbanex::test {

// Noise as a station records it: the recording starts before the satellite clears the horizon
// and stops after it sets, and loses frames in between. Made from a seed, the same on every run.
struct StationNoise {
    std::uint32_t seed = 1;
    // Noise before and after the signal: from almost every frame bad (19 in 20) at the recording's
    // ends to a third bad at the horizon. The frame next to the signal is always bad: a fade whose
    // last frames came out clean is, to any reader, signal already.
    std::int32_t risingLines = 0;
    std::int32_t settingLines = 0;
    // Isolated bad frames in the signal, one in this many lines on average (0: none).
    std::int32_t blemishEvery = 0;
    // Runs of noise frames inside the signal: (first line, lines).
    std::vector<std::pair<std::int32_t, std::int32_t>> noiseRuns;
    // Frames the receiver lost inside the signal: (after line, lines lost).
    std::vector<std::pair<std::int32_t, std::int32_t>> lostRuns;
    // A first frame of noise, whatever the rising noise.
    bool noisyFirstFrame = false;
};

// A pass with its noise, and where its signal truly is: lines signalStart to signalEnd - 1.
struct NoisyPass {
    SyntheticPass pass;
    std::int32_t signalStart = 1;
    std::int32_t signalEnd = 1;
    // Every line made bad, in order.
    std::vector<std::int32_t> badLines;
};

// `clean` with `noise` laid over it. A bad frame is one of: noise (bit errors in its sync and
// fields; level 1b: flagged, its time broken), a time code out of the blue, another spacecraft's
// address or a frame count out of turn (level 1b: a broken time, unflagged).
NoisyPass WithStationNoise(const SyntheticPass& clean, const StationNoise& noise);

} // namespace orbanex::test
