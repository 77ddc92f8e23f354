#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace orbanex {

constexpr std::int64_t kNoTime = std::numeric_limits<std::int64_t>::min();
// The AVHRR scans six lines a second.
constexpr std::int32_t kLinesPerSecond = 6;
constexpr double kLinePeriodMs = 1000.0 / kLinesPerSecond;

// "m:ss": 0 -> "0:00", 125 -> "2:05", 6000 -> "100:00".
std::string SecondsToMinSec(std::int32_t seconds);

// The first line shown at that time, the inverse of SecondsToMinSec as the window shows a line's
// time: line 6t, or line 1 for the start of the pass.
std::int64_t FirstLineAt(std::int64_t seconds);
// The same for a time given to the millisecond.
std::int64_t FirstLineAtMs(std::int64_t ms);

// Where the year of a pass's times came from: HRPT frames carry only the day of the year.
enum class YearSource { Records, FileName, ModificationTime };

// The UTC time of each line of a pass, from the lines whose own time passes every check.
struct PassTimes {
    // Milliseconds since 1970 of line n at n - 1. A line whose own time failed a check takes the
    // time of the nearest line whose time passed, moved by the line periods between them. None
    // when the pass has no times. Never changed once checked, and so shared by every copy of a
    // pass's description rather than copied: a long pass has eight bytes of it a line.
    std::shared_ptr<const std::vector<std::int64_t>> lines;
    YearSource yearSource = YearSource::Records;
    // Steps from one line with a time that passed to the next longer than their line periods and
    // half one more: the first line after each, the time without a line there, and the longest.
    std::vector<std::int32_t> gapLines;
    std::vector<std::int64_t> gapMs;
    std::int64_t longestGapMs = 0;
    // Lines whose time is not after that of the line with a time before them: the clock stepped
    // back there, and times from then on repeat earlier ones.
    std::vector<std::int32_t> backSteps;

    bool Known() const { return lines && !lines->empty(); }
    // Every line's time, as many as the pass has lines; none when it has no times.
    const std::vector<std::int64_t>& All() const;
    std::int64_t Of(std::int64_t line) const
    {
        return Known() && line >= 1 && line <= static_cast<std::int64_t>(lines->size())
                   ? (*lines)[static_cast<std::size_t>(line - 1)]
                   : kNoTime;
    }
    // The times of the first and last lines; kNoTime when there is none.
    std::int64_t First() const;
    std::int64_t Last() const;
    // The earliest and the latest time of any line: First and Last unless the clock stepped back.
    std::int64_t Earliest() const;
    std::int64_t Latest() const;
};

// Whether a line's time `toMs` is as many line periods after another's `fromMs` as the lines are
// `records` apart, to the records' rounding: the step by which a line's time passes the check.
bool TimesInStep(std::int64_t fromMs, std::int64_t toMs, std::int64_t records);

// Line n's decoded time at n - 1 (kNoTime where the fields were out of range) becomes PassTimes.
// `bad` marks the lines (from line 1) whose content is already judged bad: their times are not
// looked at. A time passes when it is the whole line periods its record distance asks for (to
// 2 ms) from the nearest line with a time before it or after it, or from the last one that passed:
// a corrupt time code in the middle of a pass, or noise before it, never moves a good line. The
// lines whose time fails are marked in `bad`. The pass has times when more than half its lines,
// or a minute of them, pass. Gaps and steps back are counted between the times that passed.
PassTimes CheckedTimes(std::vector<std::int64_t> decoded, YearSource source,
                       std::vector<std::uint8_t>& bad);

} // namespace orbanex
