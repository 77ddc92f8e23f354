// The lines a UTC range names, as --from-utc and --to-utc take it.
#include "passfile/passtimes.h"
#include "passfile/utcrange.h"

#include <cmath>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

// 2012-06-24 23:59:00, 600 lines: a pass over midnight, a second of it 6 lines.
constexpr std::int64_t kStartMs = 1'340'582'340'000;

// Lines after stepBackAfter get times 30 s earlier; 0 means the clock never steps.
PassTimes TimesOf(std::int32_t lines, std::int64_t stepBackAfter = 0)
{
    std::vector<std::int64_t> decoded;
    for (std::int32_t line = 1; line <= lines; ++line) {
        const std::int64_t back = stepBackAfter && line > stepBackAfter ? 30'000 : 0;
        // Each time is rounded from the start of the pass, so rounding errors do not add up over
        // 600 lines.
        decoded.push_back(kStartMs + std::llround((line - 1) * kLinePeriodMs) - back);
    }
    std::vector<std::uint8_t> bad(decoded.size(), 0);
    return CheckedTimes(std::move(decoded), YearSource::Records, bad);
}

TEST(UtcRange, LinesFromAndToTimes)
{
    // The end of a LineRange is one past the last line, so {1, 601} is all 600.
    struct Case {
        const char* what;
        std::optional<std::string> from;
        std::optional<std::string> to;
        LineRange lines;
    };
    const Case cases[] = {
        {"the whole pass", std::nullopt, std::nullopt, {1, 601}},
        {"from a time of day", "23:59:10", std::nullopt, {61, 601}},
        {"to a time of day after midnight", std::nullopt, "00:00:20", {1, 482}},
        {"between a line's times", "23:59:10.1", "23:59:20.05", {62, 122}},
        {"as dates and times", "2012-06-24T23:59:30", "2012-06-25T00:00:00", {181, 362}},
    };
    const PassTimes times = TimesOf(600);
    for (const Case& c : cases) {
        const LineRange lines = LinesForUtc(times, c.from, c.to);
        EXPECT_EQ(lines.start, c.lines.start) << c.what;
        EXPECT_EQ(lines.end, c.lines.end) << c.what;
    }
}

TEST(UtcRange, RefusesWhatThePassDoesNotHold)
{
    const PassTimes times = TimesOf(600);
    // The pass ends shortly before 00:00:40, so noon and the 26th both lie outside it, and an
    // empty PassTimes holds no time at all.
    EXPECT_THROW(LinesForUtc(times, "12:00:00", std::nullopt), UtcRangeRefused);
    EXPECT_THROW(LinesForUtc(times, std::nullopt, "2012-06-26T00:00:00"), UtcRangeRefused);
    EXPECT_THROW(LinesForUtc(PassTimes{}, "23:59:10", std::nullopt), UtcRangeRefused);
    // After a clock stepped back 30 s, the times from 23:59:40 name two stretches of lines.
    EXPECT_THROW(LinesForUtc(TimesOf(600, 300), "23:59:40", "23:59:45"), UtcRangeRefused);
}

} // namespace
} // namespace orbanex
