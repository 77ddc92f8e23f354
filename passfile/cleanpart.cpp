#include "cleanpart.h"

#include "passtimes.h"

#include <algorithm>
#include <cstdlib>

namespace orbanex {

namespace {

constexpr double kStepToleranceMs = 2;

bool OnePeriod(std::int64_t from, std::int64_t to)
{
    return from != kNoTime && to != kNoTime &&
           std::abs(static_cast<double>(to - from) - kLinePeriodMs) <= kStepToleranceMs;
}

int Next(int number)
{
    return number % 3 + 1;
}

} // namespace

std::optional<CleanPart> CleanPartOf(std::int32_t first, std::int32_t last,
                                     const std::vector<std::int32_t>& badLines)
{
    if (last < first)
        return std::nullopt;
    const auto count = static_cast<std::size_t>(last - first + 1);
    std::vector<std::uint8_t> bad(count, 0);
    for (const std::int32_t line : badLines)
        if (line >= first && line <= last)
            bad[static_cast<std::size_t>(line - first)] = 1;

    // Every window of kNoiseWindow lines (the whole range when it is shorter) that holds enough
    // bad lines makes its bad lines noise.
    std::vector<std::uint8_t> noise(count, 0);
    const std::size_t window = std::min<std::size_t>(kNoiseWindow, count);
    int inWindow = 0;
    for (std::size_t at = 0; at < count; ++at) {
        inWindow += bad[at];
        if (at >= window)
            inWindow -= bad[at - window];
        if (at + 1 >= window && inWindow >= kNoiseBadLines)
            for (std::size_t in = at + 1 - window; in <= at; ++in)
                noise[in] |= bad[in];
    }

    std::optional<CleanPart> best;
    for (std::size_t begin = 0; begin < count;) {
        std::size_t end = begin;
        while (end < count && !noise[end])
            ++end;
        // The stretch [begin, end) without noise, trimmed to begin and end with good lines.
        std::size_t from = begin;
        std::size_t to = end;
        while (from < to && bad[from])
            ++from;
        while (to > from && bad[to - 1])
            --to;
        if (to > from && (!best || static_cast<std::int32_t>(to - from) > best->end - best->start))
            best = CleanPart{first + static_cast<std::int32_t>(from),
                             first + static_cast<std::int32_t>(to),
                             static_cast<std::int32_t>(
                                 std::count(bad.begin() + static_cast<std::ptrdiff_t>(from),
                                            bad.begin() + static_cast<std::ptrdiff_t>(to), 1))};
        begin = end + 1;
    }
    return best;
}

std::vector<std::int32_t> LinesOutOfStep(const std::vector<std::int64_t>& times)
{
    std::vector<std::int32_t> out;
    for (std::size_t at = 0; at < times.size(); ++at) {
        const bool fromBefore = at > 0 && OnePeriod(times[at - 1], times[at]);
        const bool toAfter = at + 1 < times.size() && OnePeriod(times[at], times[at + 1]);
        const bool alone = times.size() == 1 && times[at] != kNoTime;
        if (!fromBefore && !toAfter && !alone)
            out.push_back(static_cast<std::int32_t>(at + 1));
    }
    return out;
}

std::vector<std::int32_t> LinesOutOfCount(const std::vector<std::uint8_t>& numbers)
{
    const auto counted = std::count_if(numbers.begin(), numbers.end(), [](std::uint8_t number) {
        return number >= 1 && number <= 3;
    });
    std::vector<std::int32_t> out;
    if (static_cast<std::size_t>(counted) * 2 <= numbers.size())
        return out;
    for (std::size_t at = 0; at < numbers.size(); ++at) {
        const int number = numbers[at];
        const bool valid = number >= 1 && number <= 3;
        const bool fromBefore = at > 0 && Next(numbers[at - 1]) == number;
        const bool toAfter = at + 1 < numbers.size() && Next(number) == numbers[at + 1];
        if (!valid || (!fromBefore && !toAfter && numbers.size() > 1))
            out.push_back(static_cast<std::int32_t>(at + 1));
    }
    return out;
}

} // namespace orbanex
