/*
 * Finds the longest stretch of a pass worth keeping, and marks lines whose own number does not fit
 * their place. CleanPartOf runs a weight along the lines: good lines raise it, bad runs and time
 * gaps lower it, and a stretch ends when the weight is used up or one interruption is too long.
 * CountBlemishes then lists what the chosen part still holds. MarkLinesOutOfCount works
 * separately, adding marks to the caller's vector and never clearing one.
 */
#include "cleanpart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace orbanex {

namespace {

// The limit on a time gap, set to the duration of the longest bad run allowed, so both kinds of
// loss are judged alike.
const std::int64_t kLongestDropoutMs = std::llround(kLongestDropout * kLinePeriodMs);

std::int64_t LinesMs(std::int32_t lines)
{
    return std::llround(lines * kLinePeriodMs);
}

// Lines first to last as bad (1) or good (0), from first at 0.
std::vector<std::uint8_t> Marks(std::int32_t first, std::int32_t last,
                                const std::vector<std::int32_t>& badLines)
{
    // Needs last >= first, which CleanPartOf checks before calling.
    std::vector<std::uint8_t> bad(static_cast<std::size_t>(last - first + 1), 0);
    for (const std::int32_t line : badLines)
        if (line >= first && line <= last)
            bad[static_cast<std::size_t>(line - first)] = 1;
    return bad;
}

// The time gaps before lines first + 1 to last, by line.
std::map<std::int32_t, std::int64_t> GapsWithin(std::int32_t first, std::int32_t last,
                                                const PassTimes& times)
{
    std::map<std::int32_t, std::int64_t> gaps;
    // gapLines and gapMs run in parallel. A gap before the first line lies outside the range and
    // is left out.
    for (std::size_t at = 0; at < times.gapLines.size(); ++at)
        if (times.gapLines[at] > first && times.gapLines[at] <= last)
            gaps[times.gapLines[at]] = times.gapMs[at];
    return gaps;
}

// The bad lines and dropouts of lines start to end - 1.
void CountBlemishes(CleanPart& part, std::int32_t first, const std::vector<std::uint8_t>& bad,
                    const std::map<std::int32_t, std::int64_t>& gaps)
{
    std::int32_t run = 0;
    // Goes one step past the last line, which counts as good and so closes any run still open; the
    // end is tested before bad is indexed.
    for (std::int32_t line = part.start; line <= part.end; ++line) {
        const bool isBad = line < part.end && bad[static_cast<std::size_t>(line - first)];
        if (isBad) {
            ++part.badLines;
            ++run;
            continue;
        }
        if (run >= kShortestDropout)
            part.dropouts.push_back({line - run, run, LinesMs(run)});
        run = 0;
    }
    // A gap has no lines of its own, hence the length 0. One just before the part's first line is
    // not inside it.
    for (const auto& [line, ms] : gaps)
        if (line > part.start && line < part.end)
            part.dropouts.push_back({line, 0, ms});
    std::sort(part.dropouts.begin(), part.dropouts.end(),
              [](const Dropout& a, const Dropout& b) { return a.line < b.line; });
}

} // namespace

std::optional<CleanPart> CleanPartOf(std::int32_t first, std::int32_t last,
                                     const std::vector<std::int32_t>& badLines,
                                     const PassTimes& times)
{
    if (last < first)
        return std::nullopt;
    const std::vector<std::uint8_t> bad = Marks(first, last, badLines);
    const auto gaps = GapsWithin(first, last, times);
    const auto count = static_cast<std::int32_t>(bad.size());

    // Each stretch that the weight carries is a candidate, from its first good line to where its
    // weight peaked; the longest candidate is the clean part.
    std::optional<CleanPart> best;
    std::int64_t weight = 0;
    bool open = false;
    std::int32_t from = 0;
    std::int64_t peak = 0;
    std::int32_t peakEnd = 0;
    // The stretch ends at its peak, not where the scan stands, so a tail that never earned back
    // its losses is cut off. Of equally long stretches the first is kept. Without an open stretch
    // this does nothing.
    const auto close = [&] {
        if (open && (!best || peakEnd - from > best->end - best->start))
            best = CleanPart{first + from, first + peakEnd, 0, {}};
        open = false;
    };
    // An interruption that is too long closes the stretch whatever its weight; otherwise the cost
    // is taken off and the stretch ends at zero or less. What this does to the weight between
    // stretches is of no matter, since opening one resets it.
    const auto cost = [&](bool splits) {
        if (splits || (weight -= kBadRunCost) <= 0)
            close();
    };
    for (std::int32_t at = 0; at < count;) {
        if (at > 0)
            if (const auto gap = gaps.find(first + at); gap != gaps.end())
                cost(gap->second > kLongestDropoutMs);
        if (bad[static_cast<std::size_t>(at)]) {
            std::int32_t runEnd = at;
            while (runEnd < count && bad[static_cast<std::size_t>(runEnd)])
                ++runEnd;
            cost(runEnd - at > kLongestDropout);
            at = runEnd;
            continue;
        }
        if (!open) {
            open = true;
            weight = 0;
            peak = 0;
            from = at;
        }
        // After 30 good lines both weight and peak are 30. If a bad run follows and the stretch
        // survives, peakEnd moves again only when the weight passes 30, which takes more than
        // kBadRunCost further good lines.
        if (++weight > peak) {
            peak = weight;
            peakEnd = at + 1;
        }
        ++at;
    }
    // A stretch that reaches the last line has nothing after it to close it.
    close();
    if (!best || best->end - best->start < kShortestCleanPart)
        return std::nullopt;
    CountBlemishes(*best, first, bad, gaps);
    return best;
}

NoCleanPart WhyNoCleanPart(std::int32_t first, std::int32_t last,
                           const std::vector<std::int32_t>& badLines)
{
    if (last < first)
        return NoCleanPart::EmptyRange;
    const auto inRange = std::count_if(badLines.begin(), badLines.end(), [&](std::int32_t line) {
        return line >= first && line <= last;
    });
    // Holds only if badLines names each line once.
    if (inRange == last - first + 1)
        return NoCleanPart::EveryLineBad;
    return CleanPartOf(first, last, badLines) ? NoCleanPart::None : NoCleanPart::TooShort;
}

void MarkLinesOutOfCount(const std::vector<std::uint8_t>& numbers, const PassTimes& times,
                         std::vector<std::uint8_t>& bad)
{
    const auto valid = [](std::uint8_t number) { return number >= 1 && number <= 3; };
    const auto counted = std::count_if(numbers.begin(), numbers.end(), valid);
    // Unless more than half the numbers are 1 to 3, they are not taken as a count and nothing is
    // marked; 50 of 100 is too few.
    if (static_cast<std::size_t>(counted) * 2 <= numbers.size())
        return;
    // The stretches of lines that one clock runs through without a line lost: each starts after
    // a gap or a step back.
    std::vector<std::size_t> starts{0};
    // Lines are counted from 1 and the vectors from 0. A line in both lists gives an empty
    // stretch, which changes nothing.
    for (const auto* lines : {&times.gapLines, &times.backSteps})
        for (const std::int32_t line : *lines)
            starts.push_back(static_cast<std::size_t>(line - 1));
    std::sort(starts.begin(), starts.end());
    starts.push_back(numbers.size());
    // Line i's count is (i + phase) mod 3 + 1 for the one phase of its stretch.
    const auto phaseOf = [&](std::size_t at) { return (at + 3 - (numbers[at] - 1u)) % 3; };
    // Indexes 4, 5 and 6 numbered 3, 1 and 2 all have phase 2; a 3 at index 6 would have phase 1
    // and stand out.
    for (std::size_t stretch = 0; stretch + 1 < starts.size(); ++stretch) {
        const std::size_t from = starts[stretch];
        const std::size_t to = starts[stretch + 1];
        std::array<std::size_t, 3> phases{};
        // Lines already marked bad have no vote on the phase.
        for (std::size_t at = from; at < to; ++at)
            if (!bad[at] && valid(numbers[at]))
                ++phases[phaseOf(at)];
        const auto phase = static_cast<std::size_t>(std::max_element(phases.begin(), phases.end()) -
                                                    phases.begin());
        // The number's validity is tested first, as phaseOf means something only for 1 to 3.
        for (std::size_t at = from; at < to; ++at)
            if (!bad[at] && (!valid(numbers[at]) || phaseOf(at) != phase))
                bad[at] = 1;
    }
}

} // namespace orbanex
