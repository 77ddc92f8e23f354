#include "passtimes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orbanex {

namespace {

// The records round to whole milliseconds, and a clock correction may move a line by a few more.
constexpr double kStepToleranceMs = 25;

// How many line periods a step of `ms` spans between lines `records` apart; 0 when it is no such
// step (backwards, too short, or not a whole number of periods).
std::int64_t PeriodsIn(std::int64_t ms, std::int64_t records)
{
    if (ms <= 0)
        return 0;
    const auto periods = std::llround(static_cast<double>(ms) / kLinePeriodMs);
    const double off =
        std::abs(static_cast<double>(ms) - static_cast<double>(periods) * kLinePeriodMs);
    return periods >= records && off <= kStepToleranceMs ? periods : 0;
}

} // namespace

std::int64_t PassTimes::First() const
{
    for (const std::int64_t time : lines)
        if (time != kNoTime)
            return time;
    return kNoTime;
}

std::int64_t PassTimes::Last() const
{
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (*it != kNoTime)
            return *it;
    return kNoTime;
}

std::int64_t PassTimes::Earliest() const
{
    std::int64_t earliest = kNoTime;
    for (const std::int64_t time : lines)
        if (time != kNoTime && (earliest == kNoTime || time < earliest))
            earliest = time;
    return earliest;
}

std::int64_t PassTimes::Latest() const
{
    return lines.empty() ? kNoTime : *std::max_element(lines.begin(), lines.end());
}

PassTimes CheckedTimes(std::vector<std::int64_t> decoded, YearSource source)
{
    const std::size_t count = decoded.size();
    // The line with a time before each line, and the step to it.
    std::vector<std::size_t> previous(count, count);
    std::vector<std::int64_t> periodsFromPrevious(count, 0);
    std::size_t last = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (decoded[i] == kNoTime)
            continue;
        if (last != count) {
            previous[i] = last;
            periodsFromPrevious[i] =
                PeriodsIn(decoded[i] - decoded[last], static_cast<std::int64_t>(i - last));
        }
        last = i;
    }

    PassTimes times;
    times.yearSource = source;
    times.lines.assign(count, kNoTime);
    std::size_t kept = 0;
    std::size_t timed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (decoded[i] == kNoTime)
            continue;
        ++timed;
        std::size_t next = i + 1;
        while (next < count && decoded[next] == kNoTime)
            ++next;
        const bool fromPrevious = periodsFromPrevious[i] > 0;
        const bool toNext = next < count && periodsFromPrevious[next] > 0;
        // A single line has no neighbour to check against.
        if (fromPrevious || toNext || (previous[i] == count && next == count)) {
            times.lines[i] = decoded[i];
            ++kept;
        }
    }
    if (timed == 0 || kept * 2 <= count) {
        times.lines.clear();
        return times;
    }

    std::size_t before = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (times.lines[i] == kNoTime)
            continue;
        if (before != count) {
            const std::int64_t step = times.lines[i] - times.lines[before];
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
                times.longestGapMs =
                    std::max<std::int64_t>(times.longestGapMs, std::llround(missing));
            }
        }
        before = i;
    }
    return times;
}

} // namespace orbanex
