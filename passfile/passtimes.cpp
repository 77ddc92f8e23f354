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

const std::vector<std::int64_t>& PassTimes::All() const
{
    static const std::vector<std::int64_t> none;
    return lines ? *lines : none;
}

std::int64_t PassTimes::First() const
{
    for (const std::int64_t time : All())
        if (time != kNoTime)
            return time;
    return kNoTime;
}

std::int64_t PassTimes::Last() const
{
    for (auto it = All().rbegin(); it != All().rend(); ++it)
        if (*it != kNoTime)
            return *it;
    return kNoTime;
}

std::int64_t PassTimes::Earliest() const
{
    std::int64_t earliest = kNoTime;
    for (const std::int64_t time : All())
        if (time != kNoTime && (earliest == kNoTime || time < earliest))
            earliest = time;
    return earliest;
}

std::int64_t PassTimes::Latest() const
{
    const std::vector<std::int64_t>& all = All();
    return all.empty() ? kNoTime : *std::max_element(all.begin(), all.end());
}

PassTimes CheckedTimes(std::vector<std::int64_t> decoded, YearSource source)
{
    // Judged in place, a line with a time at a time, so that a long pass needs no more than its
    // decoded times: a time is settled once the step to the next line with a time is known, and
    // the steps are taken between the times as decoded.
    const std::size_t count = decoded.size();
    std::size_t timed = 0;
    std::size_t kept = 0;
    std::size_t last = count;
    std::int64_t lastTime = kNoTime;
    bool lastFromPrevious = false;
    const auto settle = [&](std::size_t at, bool keep) {
        if (keep)
            ++kept;
        else
            decoded[at] = kNoTime;
    };
    for (std::size_t i = 0; i < count; ++i) {
        if (decoded[i] == kNoTime)
            continue;
        ++timed;
        bool fromPrevious = false;
        if (last != count) {
            fromPrevious =
                PeriodsIn(decoded[i] - lastTime, static_cast<std::int64_t>(i - last)) > 0;
            settle(last, lastFromPrevious || fromPrevious);
        }
        last = i;
        lastTime = decoded[i];
        lastFromPrevious = fromPrevious;
    }
    // A single line has no neighbour to check against.
    if (last != count)
        settle(last, lastFromPrevious || timed == 1);

    PassTimes times;
    times.yearSource = source;
    if (timed == 0 || kept * 2 <= count)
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
                times.longestGapMs =
                    std::max<std::int64_t>(times.longestGapMs, std::llround(missing));
            }
        }
        before = i;
    }
    times.lines = std::make_shared<const std::vector<std::int64_t>>(std::move(decoded));
    return times;
}

} // namespace orbanex
