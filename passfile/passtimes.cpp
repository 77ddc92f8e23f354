#include "passtimes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace orbanex {

namespace {

// Gaps: the records round to whole milliseconds, and a clock correction may move a line by a
// few more.
constexpr double kGapToleranceMs = 25;
// Neighbours: times that follow one clock agree to their rounding.
constexpr double kStepToleranceMs = 2;
// A minute of lines whose times pass gives a pass its times, however noisy the rest.
constexpr std::size_t kEnoughTimedLines = 360;

// How many line periods a step of `ms` spans between lines `records` apart; 0 when it is no such
// step (backwards, too short, or not a whole number of periods).
std::int64_t PeriodsIn(std::int64_t ms, std::int64_t records)
{
    if (ms <= 0)
        return 0;
    const auto periods = std::llround(static_cast<double>(ms) / kLinePeriodMs);
    const double off =
        std::abs(static_cast<double>(ms) - static_cast<double>(periods) * kLinePeriodMs);
    return periods >= records && off <= kGapToleranceMs ? periods : 0;
}

std::int64_t PeriodsMs(std::int64_t lines)
{
    return static_cast<std::int64_t>(std::llround(static_cast<double>(lines) * kLinePeriodMs));
}

// Whether the line at `to` is as many line periods after the line at `from` as they are records
// apart.
bool InStep(const std::vector<std::int64_t>& times, std::size_t from, std::size_t to)
{
    return TimesInStep(times[from], times[to],
                       static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from));
}

constexpr std::uint8_t kSound = 0;
constexpr std::uint8_t kBad = 1;
constexpr std::uint8_t kOutOfStep = 2; // for now: its time fits none of the lines before it

// Marks bad the lines without a time, and those whose time fits neither its nearest neighbours
// with a time nor the nearest lines that passed before and after it, wiping their times; returns
// how many passed. Judged in place, forwards and then backwards over the lines still in doubt, so
// that a long pass needs no more than its decoded times and one byte a line.
std::size_t JudgeSteps(std::vector<std::int64_t>& times, std::vector<std::uint8_t>& bad)
{
    const std::size_t count = times.size();
    const std::size_t none = count;
    std::size_t pending = none; // the line waiting for the next line with a time
    bool pendingFits = false;
    std::size_t lastPassed = none;
    const auto settle = [&](std::size_t at, bool fits) {
        bad[at] = fits ? kSound : kOutOfStep;
        if (fits)
            lastPassed = at;
    };
    for (std::size_t at = 0; at < count; ++at) {
        if (bad[at] == kSound && times[at] == kNoTime)
            bad[at] = kBad;
        if (bad[at] != kSound)
            continue;
        bool fits = false;
        if (pending != none) {
            fits = InStep(times, pending, at);
            settle(pending, pendingFits || fits);
        }
        fits = fits || (lastPassed != none && InStep(times, lastPassed, at));
        pending = at;
        pendingFits = fits;
    }
    // A pass of one line has no neighbour to check against.
    if (pending != none)
        settle(pending, pendingFits || count == 1);

    // A line in doubt is sound when it fits the nearest line after it that passed: the first
    // sound line after noise has none before it to fit.
    std::size_t passed = 0;
    std::size_t nextPassed = none;
    for (std::size_t at = count; at-- > 0;) {
        if (bad[at] == kOutOfStep) {
            if (nextPassed != none && InStep(times, at, nextPassed))
                bad[at] = kSound;
            else
                bad[at] = kBad;
        }
        if (bad[at] == kSound) {
            ++passed;
            nextPassed = at;
        } else {
            times[at] = kNoTime;
        }
    }
    return passed;
}

// Each line without a time takes that of the nearest line with one, moved by the periods between.
void FillFromNeighbours(std::vector<std::int64_t>& times)
{
    const std::size_t count = times.size();
    std::size_t before = count;
    for (std::size_t at = 0; at <= count; ++at) {
        if (at < count && times[at] == kNoTime)
            continue;
        // Lines before+1 .. at-1 have none; `before` and `at` have one where they exist.
        const std::size_t from = before == count ? 0 : before + 1;
        for (std::size_t line = from; line < at; ++line) {
            const bool afterBefore = before != count;
            const bool beforeAt = at < count;
            const bool nearerBefore = afterBefore && (!beforeAt || line - before <= at - line);
            times[line] = nearerBefore
                              ? times[before] + PeriodsMs(static_cast<std::int64_t>(line - before))
                              : times[at] - PeriodsMs(static_cast<std::int64_t>(at - line));
        }
        before = at;
    }
}

} // namespace

bool TimesInStep(std::int64_t fromMs, std::int64_t toMs, std::int64_t records)
{
    return std::abs(static_cast<double>(toMs - fromMs) -
                    static_cast<double>(records) * kLinePeriodMs) <= kStepToleranceMs;
}

std::string SecondsToMinSec(std::int32_t seconds)
{
    const std::int32_t sec = seconds % 60;
    std::string secText = std::to_string(sec);
    if (secText.size() == 1)
        secText = "0" + secText;
    return std::to_string((seconds - sec) / 60) + ":" + secText;
}

std::int64_t FirstLineAt(std::int64_t seconds)
{
    return std::max<std::int64_t>(1, seconds * kLinesPerSecond);
}

std::int64_t FirstLineAtMs(std::int64_t ms)
{
    return std::max<std::int64_t>(1, ms * kLinesPerSecond / 1000);
}

const std::vector<std::int64_t>& PassTimes::All() const
{
    static const std::vector<std::int64_t> none;
    return lines ? *lines : none;
}

std::int64_t PassTimes::First() const
{
    return All().empty() ? kNoTime : All().front();
}

std::int64_t PassTimes::Last() const
{
    return All().empty() ? kNoTime : All().back();
}

std::int64_t PassTimes::Earliest() const
{
    const std::vector<std::int64_t>& all = All();
    return all.empty() ? kNoTime : *std::min_element(all.begin(), all.end());
}

std::int64_t PassTimes::Latest() const
{
    const std::vector<std::int64_t>& all = All();
    return all.empty() ? kNoTime : *std::max_element(all.begin(), all.end());
}

PassTimes CheckedTimes(std::vector<std::int64_t> decoded, YearSource source,
                       std::vector<std::uint8_t>& bad)
{
    const std::size_t count = decoded.size();
    const std::size_t passed = JudgeSteps(decoded, bad);

    PassTimes times;
    times.yearSource = source;
    if (passed == 0 || (passed * 2 <= count && passed < kEnoughTimedLines))
        return times;

    std::size_t before = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (decoded[i] == kNoTime)
            continue;
        if (before != count) {
            const std::int64_t step = decoded[i] - decoded[before];
            const auto records = static_cast<double>(i - before);
            if (step <= 0) {
                times.backSteps.push_back(static_cast<std::int32_t>(i + 1));
            } else if (static_cast<double>(step) > (records + 0.5) * kLinePeriodMs) {
                // Lines missing from a steady clock are counted as whole periods, which the
                // records' rounding to milliseconds would blur; a clock that jumped as it is.
                const std::int64_t periods = PeriodsIn(step, static_cast<std::int64_t>(records));
                const double missing =
                    periods > 0 ? (static_cast<double>(periods) - records) * kLinePeriodMs
                                : static_cast<double>(step) - records * kLinePeriodMs;
                times.gapLines.push_back(static_cast<std::int32_t>(i + 1));
                times.gapMs.push_back(std::llround(missing));
                times.longestGapMs = std::max(times.longestGapMs, times.gapMs.back());
            }
        }
        before = i;
    }
    FillFromNeighbours(decoded);
    times.lines = std::make_shared<const std::vector<std::int64_t>>(std::move(decoded));
    return times;
}

} // namespace orbanex
