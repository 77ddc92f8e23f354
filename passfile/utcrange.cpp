#include "utcrange.h"

#include "utctime.h"

#include <algorithm>
#include <limits>

namespace orbanex {

namespace {

std::string PassSpan(const PassTimes& times)
{
    return IsoUtc(times.Earliest()) + " to " + IsoUtc(times.Latest());
}

// The time `text` names inside the pass.
std::int64_t TimeInPass(const PassTimes& times, const char* option, const std::string& text)
{
    const UtcText parsed = *ParseUtcText(text);
    const std::int64_t first = times.Earliest();
    const std::int64_t last = times.Latest();
    const auto inside = [&](std::int64_t time) { return time >= first && time <= last; };
    if (parsed.hasDate) {
        if (inside(parsed.ms))
            return parsed.ms;
    } else {
        // A pass may run over midnight: the time of day on its first day, then on its last.
        for (const std::int64_t day : {first, last}) {
            const std::int64_t time = day - day % kMsPerDay + parsed.ms;
            if (inside(time))
                return time;
        }
    }
    throw UtcRangeRefused(std::string(option) + " " + text + " is outside the pass's times, " +
                          PassSpan(times));
}

std::string LinesNamed(const std::vector<std::int32_t>& lines)
{
    std::string named = lines.size() == 1 ? "line " : "lines ";
    for (std::size_t i = 0; i < lines.size(); ++i)
        named += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
    return named;
}

} // namespace

LineRange LinesForUtc(const PassTimes& times, const std::optional<std::string>& from,
                      const std::optional<std::string>& to)
{
    if (!times.Known())
        throw UtcRangeRefused("its lines carry no UTC times that pass their checks; "
                              "--from-utc and --to-utc need them");
    const std::int64_t earliest =
        from ? TimeInPass(times, "--from-utc", *from) : std::numeric_limits<std::int64_t>::min();
    const std::int64_t latest =
        to ? TimeInPass(times, "--to-utc", *to) : std::numeric_limits<std::int64_t>::max();
    const auto wanted = [&](std::int64_t time) { return time >= earliest && time <= latest; };

    // The first and the last line whose time was asked for.
    const auto count = static_cast<std::int32_t>(times.All().size());
    std::int32_t first = 0;
    std::int32_t last = 0;
    for (std::int32_t line = 1; line <= count; ++line) {
        if (times.Of(line) != kNoTime && wanted(times.Of(line))) {
            first = first == 0 ? line : first;
            last = line;
        }
    }
    const LineRange range{from ? first : 1, to ? last + 1 : count + 1};
    if (first == 0 || range.end <= range.start)
        throw UtcRangeRefused("no line lies between " + from.value_or("the start") + " and " +
                              to.value_or("the end") + "; the pass runs " + PassSpan(times));
    // Where the clock stepped back, the same times may name two stretches of lines, or one in
    // which they repeat: the range would hold more lines than the times ask for, and is refused
    // rather than cropped.
    bool repeats =
        std::any_of(times.backSteps.begin(), times.backSteps.end(),
                    [&](std::int32_t line) { return line > range.start && line < range.end; });
    for (std::int32_t line = range.start; line < range.end && !repeats; ++line)
        repeats = times.Of(line) != kNoTime && !wanted(times.Of(line));
    if (repeats)
        throw UtcRangeRefused("its clock steps back at " + LinesNamed(times.backSteps) +
                              ", so its times repeat: " + from.value_or("the start") + " to " +
                              to.value_or("the end") +
                              " is not one stretch of lines; give line numbers instead");
    return range;
}

} // namespace orbanex
