/*
 * Turns an optional pair of UTC texts into a range of line numbers that starts at 1 and whose end
 * is one past its last line. Each text given is first placed inside the pass's times, then the
 * pass is asked for the first line from that moment or the last line up to it. Whatever cannot be
 * placed or holds no line ends in UtcRangeRefused.
 */
#include "utcrange.h"

#include "passfile/utctime.h"

namespace orbanex {

namespace {

std::string PassSpan(const PassTimes& times)
{
    return IsoUtc(times.First()) + " to " + IsoUtc(times.Last());
}

// The time `text` names inside the pass.
std::int64_t TimeInPass(const PassTimes& times, const char* option, const std::string& text)
{
    // The text must be one that ParseUtcText accepts, since the result is used without a check.
    const UtcText parsed = *ParseUtcText(text);
    const std::int64_t first = times.First();
    const std::int64_t last = times.Last();
    const auto inside = [&](std::int64_t time) { return time >= first && time <= last; };
    if (parsed.hasDate) {
        if (inside(parsed.ms))
            return parsed.ms;
    } else {
        // A pass may run over midnight: the time of day on its first day, then on its last.
        for (const std::int64_t day : {first, last}) {
            // Subtracting the remainder gives that day's midnight. In a pass from 23:55 to 00:05,
            // "00:02" falls before the start on the first day and inside on the last.
            const std::int64_t time = day - day % kMsPerDay + parsed.ms;
            if (inside(time))
                return time;
        }
    }
    throw UtcRangeRefused(std::string(option) + " " + text + " is outside the pass's times, " +
                          PassSpan(times));
}

} // namespace

LineRange LinesForUtc(const PassTimes& times, const std::optional<std::string>& from,
                      const std::optional<std::string>& to)
{
    if (!times.Known())
        throw UtcRangeRefused("its lines carry no UTC times that pass their checks; "
                              "--from-utc and --to-utc need them");
    LineRange range{1, static_cast<std::int32_t>(times.lines.size()) + 1};
    if (from)
        range.start = times.FirstLineFrom(TimeInPass(times, "--from-utc", *from));
    if (to)
        range.end = times.LastLineUntil(TimeInPass(times, "--to-utc", *to)) + 1;
    // Two times between the same neighbouring lines leave nothing: a start of 8 with a last line
    // of 7 gives an end of 8.
    if (range.start == 0 || range.end <= range.start)
        throw UtcRangeRefused("no line lies between " + from.value_or("the start") + " and " +
                              to.value_or("the end") + "; the pass runs " + PassSpan(times));
    return range;
}

} // namespace orbanex
