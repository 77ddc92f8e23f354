/*
 * Turns millisecond counts into calendar dates and text, and back. An instant is first floored to
 * its date by DateOf, and the midnight that MsOfDays gives for that date is subtracted to leave
 * the time of day. Text goes the other way: IsDigits vets a span before DigitsAt reads it,
 * MidnightOf checks the date and TimeOfDay the clock part, and text that fails gives an empty
 * optional rather than an exception. The functions share no state, so they can be called in any
 * order.
 */
#include "utctime.h"

#include <chrono>
#include <cstdio>

namespace orbanex {

namespace {

using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr std::int64_t kMsPerHour = 3'600'000;

std::int64_t MsOfDays(sys_days date)
{
    return static_cast<std::int64_t>(date.time_since_epoch().count()) * kMsPerDay;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // C++ division rounds towards zero, so one is taken off when the signs differ and something
    // remains. -1 ms gives 0 - 1 = -1, the day 1969-12-31; plain division would put it on
    // 1970-01-01.
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

sys_days DateOf(std::int64_t utcMs)
{
    return sys_days(days(FloorDiv(utcMs, kMsPerDay)));
}

bool IsDigits(const std::string& text, std::size_t at, std::size_t count)
{
    // Asking past the end is allowed and answers false. DateInName relies on this for a date that
    // ends the name.
    if (at + count > text.size())
        return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

// Checks neither bounds nor characters: callers run IsDigits over the span first. They ask for at
// most four digits, so the int cannot overflow.
int DigitsAt(const std::string& text, std::size_t at, std::size_t count)
{
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i)
        value = value * 10 + (text[i] - '0');
    return value;
}

std::optional<std::int64_t> MidnightOf(int y, int m, int d)
{
    const year_month_day date{year(y), month(static_cast<unsigned>(m)),
                              day(static_cast<unsigned>(d))};
    // Without this test 30 February would roll over into March.
    if (!date.ok())
        return std::nullopt;
    return MsOfDays(sys_days(date));
}

// "HH:MM:SS" with optional ".s" to ".sss" from `at` to the end of the text.
std::optional<std::int64_t> TimeOfDay(const std::string& text, std::size_t at)
{
    // The order matters: the length is known to be enough before the colon is indexed.
    if (!IsDigits(text, at, 2) || text.size() < at + 5 || text[at + 2] != ':' ||
        !IsDigits(text, at + 3, 2))
        return std::nullopt;
    const int hours = DigitsAt(text, at, 2);
    const int minutes = DigitsAt(text, at + 3, 2);
    // HH:MM is the minute's start.
    if (text.size() == at + 5)
        return hours > 23 || minutes > 59
                   ? std::nullopt
                   : std::optional<std::int64_t>((hours * 3600 + minutes * 60) * 1000);
    if (text.size() < at + 8 || text[at + 5] != ':' || !IsDigits(text, at + 6, 2))
        return std::nullopt;
    const int seconds = DigitsAt(text, at + 6, 2);
    if (hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    std::int64_t ms = (hours * 3600 + minutes * 60 + seconds) * std::int64_t{1000};
    std::size_t end = at + 8;
    if (end < text.size() && text[end] == '.') {
        const std::size_t digits = text.size() - end - 1;
        if (digits < 1 || digits > 3 || !IsDigits(text, end + 1, digits))
            return std::nullopt;
        int fraction = DigitsAt(text, end + 1, digits);
        // Missing digits count as zeros: ".5" reads as 5 and becomes 500 ms, ".05" becomes 50 ms.
        for (std::size_t i = digits; i < 3; ++i)
            fraction *= 10;
        ms += fraction;
        end = text.size();
    }
    // Anything left over refuses the whole text, even a "Z", which ParseUtcText takes off
    // beforehand.
    if (end != text.size())
        return std::nullopt;
    return ms;
}

} // namespace

std::optional<std::int64_t> UtcFromDayOfYear(std::int64_t y, std::int64_t dayOfYear,
                                             std::int64_t msOfDay)
{
    if (y < 1 || y > 9999 || dayOfYear < 1 || msOfDay < 0 || msOfDay >= kMsPerDay)
        return std::nullopt;
    const int yearValue = static_cast<int>(y);
    const int daysInYear = year(yearValue).is_leap() ? 366 : 365;
    if (dayOfYear > daysInYear)
        return std::nullopt;
    // Day 1 adds nothing to 1 January; day 60 of 2012 adds 59 days and gives 29 February.
    const sys_days date = sys_days(year(yearValue) / 1 / 1) + days(dayOfYear - 1);
    return MsOfDays(date) + msOfDay;
}

DayOfYearTime DayOfYearOf(std::int64_t utcMs)
{
    const sys_days date = DateOf(utcMs);
    const year_month_day ymd(date);
    const sys_days newYear = sys_days(ymd.year() / 1 / 1);
    return {static_cast<int>(ymd.year()), static_cast<std::int32_t>((date - newYear).count() + 1),
            utcMs - MsOfDays(date)};
}

std::int64_t DaysSince1950(std::int64_t utcMs)
{
    return (DateOf(utcMs) - sys_days(year(1950) / 1 / 1)).count();
}

std::string IsoUtc(std::int64_t utcMs)
{
    const sys_days date = DateOf(utcMs);
    const year_month_day ymd(date);
    // DateOf rounds down, so this is 0 or more even before 1970 and no field prints a minus sign.
    const std::int64_t ms = utcMs - MsOfDays(date);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ",
                  static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(ms / kMsPerHour),
                  static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
                  static_cast<int>(ms % 1000));
    return text;
}

std::optional<UtcText> ParseUtcText(const std::string& text)
{
    // A full date-time cannot pass here, as its third character is a digit where a colon is
    // needed.
    if (const auto ms = TimeOfDay(text, 0))
        return UtcText{*ms, false};
    if (!IsDigits(text, 0, 4) || text.size() < 11 || text[4] != '-' || !IsDigits(text, 5, 2) ||
        text[7] != '-' || !IsDigits(text, 8, 2) || (text[10] != 'T' && text[10] != ' '))
        return std::nullopt;
    const auto midnight =
        MidnightOf(DigitsAt(text, 0, 4), DigitsAt(text, 5, 2), DigitsAt(text, 8, 2));
    const bool zulu = text.back() == 'Z';
    // The "Z" is dropped only after a date, so "12:00Z" alone is refused.
    const auto ms = TimeOfDay(text.substr(0, text.size() - (zulu ? 1 : 0)), 11);
    if (!midnight || !ms)
        return std::nullopt;
    return UtcText{*midnight + *ms, true};
}

std::optional<std::int64_t> DateInName(const std::string& name)
{
    for (std::size_t at = 0; at + 8 <= name.size(); ++at) {
        // A date may not start inside a longer run of digits.
        if (at > 0 && IsDigits(name, at - 1, 1))
            continue;
        const bool dashed = IsDigits(name, at, 4) && name.size() >= at + 10 &&
                            name[at + 4] == '-' && IsDigits(name, at + 5, 2) &&
                            name[at + 7] == '-' && IsDigits(name, at + 8, 2);
        const bool packed = IsDigits(name, at, 8) && !IsDigits(name, at + 8, 1);
        if (!dashed && !packed)
            continue;
        const int y = DigitsAt(name, at, 4);
        const int m = DigitsAt(name, at + (dashed ? 5 : 4), 2);
        const int d = DigitsAt(name, at + (dashed ? 8 : 6), 2);
        if (y < 1978 || y > 2099)
            continue;
        // An impossible date does not end the search: "20129999_20120624" gives the second one.
        if (const auto midnight = MidnightOf(y, m, d))
            return midnight;
    }
    return std::nullopt;
}

} // namespace orbanex
