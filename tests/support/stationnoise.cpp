#include "stationnoise.h"

#include <algorithm>
#include <random>

namespace orbanex::test {

namespace {

constexpr double kWorstNoise = 0.95;
constexpr double kNoiseAtHorizon = 1.0 / 3;

class Dice {
public:
    explicit Dice(std::uint32_t seed)
        : engine_(seed)
    {
    }

    // True with probability `p`, the same on every system (mt19937 is fixed by the standard, its
    // distributions are not).
    bool Roll(double p) { return static_cast<double>(engine_()) < p * 4294967296.0; }
    std::uint32_t Pick(std::uint32_t count)
    {
        return static_cast<std::uint32_t>(engine_() % count);
    }

private:
    std::mt19937 engine_;
};

// The chance that a frame `fromEdge` frames before the horizon (0 at the horizon) is bad, over
// `lines` lines of fading noise.
double NoiseChance(std::int32_t fromEdge, std::int32_t lines)
{
    if (lines <= 1)
        return 1;
    return kNoiseAtHorizon +
           (kWorstNoise - kNoiseAtHorizon) * static_cast<double>(fromEdge) / (lines - 1);
}

} // namespace

NoisyPass WithStationNoise(const SyntheticPass& clean, const StationNoise& noise)
{
    NoisyPass noisy{clean, noise.risingLines + 1, clean.lines - noise.settingLines + 1, {}};
    SyntheticPass& pass = noisy.pass;
    pass.lost = noise.lostRuns;
    Dice dice(noise.seed);
    std::vector<std::uint8_t> bad(static_cast<std::size_t>(pass.lines) + 1, 0);
    for (std::int32_t line = 1; line <= pass.lines; ++line) {
        if (line < noisy.signalStart)
            bad[line] = line + 1 == noisy.signalStart ||
                        dice.Roll(NoiseChance(noisy.signalStart - 1 - line, noise.risingLines));
        else if (line >= noisy.signalEnd)
            bad[line] = line == noisy.signalEnd ||
                        dice.Roll(NoiseChance(line - noisy.signalEnd, noise.settingLines));
        else if (noise.blemishEvery > 0)
            bad[line] = dice.Roll(1.0 / noise.blemishEvery);
    }
    for (const auto& [first, lines] : noise.noiseRuns)
        for (std::int32_t line = first; line < first + lines; ++line)
            bad[line] = 1;
    if (noise.noisyFirstFrame)
        bad[1] = 1;
    // Noise runs and the first frame are noise through and through; elsewhere a bad frame is
    // noise more often than not, or sound but for one field.
    for (std::int32_t line = 1; line <= pass.lines; ++line) {
        if (!bad[line])
            continue;
        noisy.badLines.push_back(line);
        const bool inRun =
            std::any_of(noise.noiseRuns.begin(), noise.noiseRuns.end(), [line](const auto& run) {
                return line >= run.first && line < run.first + run.second;
            });
        const std::uint32_t kind = inRun || line == 1 ? 0 : dice.Pick(6);
        if (kind <= 2)
            pass.noisy.push_back(line);
        else if (kind == 3)
            pass.wrongTimes.push_back(line);
        else if (kind == 4)
            pass.wrongAddresses.push_back(line);
        else
            pass.wrongCounts.push_back(line);
    }
    return noisy;
}

} // namespace orbanex::test
