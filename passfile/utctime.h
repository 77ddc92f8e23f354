#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orbanex {

// Times are milliseconds since 1970-01-01 00:00 UTC.
constexpr std::int64_t kMsPerDay = 86'400'000;

// The time of a year, day of the year (1 is 1 January) and milliseconds of that day; nothing when
// the day is not in that year or the milliseconds are not in a day.
std::optional<std::int64_t> UtcFromDayOfYear(std::int64_t year, std::int64_t dayOfYear,
                                             std::int64_t msOfDay);

// Year, day of the year and milliseconds of the day, the inverse of UtcFromDayOfYear.
struct DayOfYearTime {
    std::int32_t year = 0;
    std::int32_t dayOfYear = 0;
    std::int64_t msOfDay = 0;
};
DayOfYearTime DayOfYearOf(std::int64_t utcMs);

// Whole days since 1950-01-01, as level-1b headers count them.
std::int64_t DaysSince1950(std::int64_t utcMs);

// ISO 8601 with milliseconds: "2012-06-24T12:00:00.000Z".
std::string IsoUtc(std::int64_t utcMs);

// "HH:MM", "HH:MM:SS" or "HH:MM:SS.sss" as milliseconds of the day, or a full date-time
// "YYYY-MM-DDTHH:MM[:SS[.sss]][Z]" (a space may stand for the T) as a time. Nothing for other text.
struct UtcText {
    std::int64_t ms = 0;
    bool hasDate = false; // otherwise ms is a time of day
};
std::optional<UtcText> ParseUtcText(const std::string& text);

// The first date in a file name written as YYYY-MM-DD or YYYYMMDD (years 1978 to 2099), as the
// time of its midnight.
std::optional<std::int64_t> DateInName(const std::string& name);

} // namespace orbanex
