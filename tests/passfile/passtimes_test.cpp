// The lines' times as a pass's records give them: checked against their neighbours, gaps and steps
// back counted, the year of HRPT frames found.
#include "passfile/passdescription.h"
#include "passfile/passtimes.h"
#include "passfile/utctime.h"
#include "passfiles.h"
#include "scratchfolder.h"
#include "syntheticpass.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

constexpr std::int64_t kL1b = 15872;
constexpr std::int64_t kFrame = 13864;

TEST(PassTimes, LevelOneBLinesCarryTimesGapsAndFlags)
{
    test::ScratchFolder folder;
    const test::SyntheticPass made = test::SyntheticPassWith([](auto& p) {
        p.lines = 30;
        p.gapAfter = 10;
        p.gapLines = 4;
        p.doNotUse = {3, 4, 5, 20};
    });
    test::WriteWholeFile(folder / "pass.l1b", test::MakeLevel1bPass(made));

    const PassDescription pass = DescribePass(folder.Path(), "pass.l1b");
    ASSERT_TRUE(pass.times.Known());
    // Flagged lines take their times from their neighbours, to the records' rounding.
    for (std::int32_t line = 1; line <= 30; ++line)
        EXPECT_NEAR(pass.times.Of(line), made.TimeOf(line), 1) << line;
    EXPECT_EQ(IsoUtc(pass.times.First()), "2012-06-24T12:00:00.000Z");
    EXPECT_EQ(pass.times.yearSource, YearSource::Records);
    EXPECT_EQ(pass.times.gapLines, std::vector<std::int32_t>{11});
    EXPECT_EQ(pass.times.longestGapMs, 667);
    EXPECT_EQ(pass.doNotUse, (std::vector<std::int32_t>{3, 4, 5, 20}));
    EXPECT_EQ(pass.spacecraft, "NOAA-19");
}

// A clock that jumps by no whole number of lines leaves a gap; one that steps back leaves times
// that repeat. Either way every line keeps its time.
TEST(PassTimes, ClockStepsAreGapsOrStepsBack)
{
    struct StepCase {
        std::int64_t stepMs;
        std::int32_t gaps;
        std::int64_t longestGapMs;
        std::vector<std::int32_t> backSteps;
    };
    test::ScratchFolder folder;
    for (const StepCase& c : {StepCase{100'083, 1, 100'083, {}}, StepCase{250, 1, 250, {}},
                              StepCase{-120'000, 0, 0, {31}}, StepCase{-167, 0, 0, {31}}}) {
        const test::SyntheticPass made = test::SyntheticPassWith([&](auto& p) {
            p.lines = 60;
            p.clockStepAfter = 30;
            p.clockStepMs = c.stepMs;
        });
        test::WriteWholeFile(folder / "pass.l1b", test::MakeLevel1bPass(made));
        const PassDescription pass = DescribePass(folder.Path(), "pass.l1b");
        ASSERT_TRUE(pass.times.Known()) << c.stepMs;
        EXPECT_EQ(pass.times.Of(31), made.TimeOf(31)) << c.stepMs;
        EXPECT_EQ(pass.times.gapLines.size(), static_cast<std::size_t>(c.gaps)) << c.stepMs;
        if (c.gaps > 0) {
            EXPECT_EQ(pass.times.gapLines.front(), 31) << c.stepMs;
        }
        EXPECT_EQ(pass.times.longestGapMs, c.longestGapMs) << c.stepMs;
        EXPECT_EQ(pass.times.backSteps, c.backSteps) << c.stepMs;
    }
}

// Each check alone keeps a time from being shown; the other lines keep theirs.
TEST(PassTimes, ImplausibleTimesAreNotShown)
{
    struct Fault {
        const char* what;
        std::size_t at;
        std::string bytes;
    };
    const std::vector<Fault> faults{{"year 1977", 2, std::string("\x07\xb9", 2)},
                                    {"day 367", 4, std::string("\x01\x6f", 2)},
                                    {"ms past the day", 8, std::string("\x05\x26\x5c\x00", 4)},
                                    {"a second out of step", 10, std::string("\xff\xff", 2)}};
    test::ScratchFolder folder;
    for (const Fault& fault : faults) {
        std::string bytes = test::MakeLevel1bPass(test::SyntheticPassWith());
        bytes.replace(static_cast<std::size_t>(kL1b * 5) + fault.at, fault.bytes.size(),
                      fault.bytes);
        test::WriteWholeFile(folder / "pass.hrp", bytes);
        const PassDescription pass = DescribePass(folder.Path(), "pass.hrp");
        // Its time is then its neighbours'.
        EXPECT_EQ(pass.badLines, std::vector<std::int32_t>{5}) << fault.what;
        EXPECT_NEAR(pass.times.Of(5), test::SyntheticPass{}.TimeOf(5), 1) << fault.what;
    }
}

// A decoded time passes when it is in step with the nearest line with a time before or after it,
// or with the last that passed; a line whose time fails, or whose content was bad already, takes
// its time from the nearest line that passed. The pass has times when most lines pass.
TEST(PassTimes, EachTimeIsCheckedAgainstTheNearestGoodLines)
{
    constexpr std::int64_t t = 1'340'539'200'000;
    constexpr std::int64_t x = kNoTime;
    struct Case {
        const char* what;
        std::vector<std::int64_t> decoded;
        std::vector<std::uint8_t> badBefore; // empty: none
        std::vector<std::uint8_t> badAfter;
        std::vector<std::int64_t> times; // empty: no times
    };
    const std::vector<Case> cases{
        {"a single line", {t}, {}, {0}, {t}},
        {"one out of step",
         {t, t + 167, t + 50, t + 500, t + 667},
         {},
         {0, 0, 1, 0, 0},
         {t, t + 167, t + 334, t + 500, t + 667}},
        {"the first out of step",
         {t + 60, t + 167, t + 333, t + 500},
         {},
         {1, 0, 0, 0},
         {t, t + 167, t + 333, t + 500}},
        {"the last out of step",
         {t, t + 167, t + 333, t + 400},
         {},
         {0, 0, 0, 1},
         {t, t + 167, t + 333, t + 500}},
        {"steps across missing times",
         {t, x, t + 333, t + 500, x, t + 833},
         {},
         {0, 1, 0, 0, 1, 0},
         {t, t + 167, t + 333, t + 500, t + 667, t + 833}},
        {"corrupt times between sound ones",
         {t, t + 167, 999, t + 500, 5, t + 833},
         {},
         {0, 0, 1, 0, 1, 0},
         {t, t + 167, t + 334, t + 500, t + 667, t + 833}},
        {"a bad line's time is not looked at",
         {t, t + 50, t + 333},
         {0, 1, 0},
         {0, 1, 0},
         {t, t + 167, t + 333}},
        {"noise before the pass and a gap",
         {12345, 99999, t, t + 167, t + 2000, t + 2167},
         {},
         {1, 1, 0, 0, 0, 0},
         {t - 333, t - 167, t, t + 167, t + 2000, t + 2167}},
        {"no two in step", {t, t + 50, t + 5000}, {}, {1, 1, 1}, {}},
        {"half the lines without a time", {t, t + 167, x, x}, {}, {0, 0, 1, 1}, {}},
        {"none", {x, x}, {}, {1, 1}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bad =
            c.badBefore.empty() ? std::vector<std::uint8_t>(c.decoded.size(), 0) : c.badBefore;
        const PassTimes times = CheckedTimes(c.decoded, YearSource::Records, bad);
        EXPECT_EQ(times.All(), c.times) << c.what;
        EXPECT_EQ(times.Known(), !c.times.empty()) << c.what;
        EXPECT_EQ(bad, c.badAfter) << c.what;
    }
    // A minute of good lines gives a pass its times however much noise it holds.
    std::vector<std::int64_t> decoded(900, 12345);
    for (std::size_t at = 0; at < 360; ++at)
        decoded[at] = t + static_cast<std::int64_t>(at) * 1000 / 6;
    std::vector<std::uint8_t> bad(decoded.size(), 0);
    EXPECT_TRUE(CheckedTimes(decoded, YearSource::Records, bad).Known());
}

// Content that is no level-1b has no times, however its bytes happen to fall.
TEST(PassTimes, NoneForFilesThatCarryNone)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "pass.hrp", test::MakePassFile(kL1b, 40));
    test::WriteWholeFile(folder / "pass.l1f", test::MakePassFile(13798, 40));
    test::WriteWholeFile(folder / "pass.hpt", test::MakePassFile(kFrame, 40));
    for (const char* name : {"pass.hrp", "pass.l1f", "pass.hpt"}) {
        const PassDescription pass = DescribePass(folder.Path(), name);
        EXPECT_FALSE(pass.times.Known()) << name;
        EXPECT_TRUE(pass.doNotUse.empty()) << name;
        EXPECT_EQ(pass.spacecraft, "") << name;
    }
}

void SetModificationTime(const std::string& path, std::int64_t utcMs)
{
    const std::chrono::sys_time<std::chrono::milliseconds> when{std::chrono::milliseconds(utcMs)};
    std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(when));
}

// Frames carry a day of the year but no year: it comes from a date in the name, else from the
// file's modification time, and a pass over New Year runs on into the next year, however far
// from it the file was last written.
TEST(PassTimes, FramesTakeTheirYearFromTheNameOrTheFile)
{
    const std::int64_t newYearsEve = *UtcFromDayOfYear(2012, 366, 86'399'000);
    const test::SyntheticPass made = test::SyntheticPassWith([&](auto& p) {
        p.lines = 18;
        p.startMs = newYearsEve;
    });
    test::ScratchFolder folder;
    const std::string bytes = test::MakeFramePass(made);
    struct YearCase {
        const char* name;
        std::int64_t modified;
        YearSource source;
    };
    for (const YearCase& c :
         {YearCase{"M03_2012-12-31-2359.hpt", 0, YearSource::FileName},
          YearCase{"noaa19_20121231.hpt", 0, YearSource::FileName},
          YearCase{"pass.hpt", *UtcFromDayOfYear(2013, 2, 0), YearSource::ModificationTime},
          YearCase{"pass.hpt", *UtcFromDayOfYear(2012, 182, 0), YearSource::ModificationTime},
          YearCase{"pass.hpt", *UtcFromDayOfYear(2013, 181, 0), YearSource::ModificationTime},
          YearCase{"pass.hpt", *UtcFromDayOfYear(2012, 5, 0), YearSource::ModificationTime}}) {
        test::WriteWholeFile(folder / c.name, bytes);
        if (c.modified)
            SetModificationTime(folder / c.name, c.modified);
        const PassDescription pass = DescribePass(folder.Path(), c.name);
        const std::string which = c.name + std::string(" ") + std::to_string(c.modified);
        ASSERT_TRUE(pass.times.Known()) << which;
        EXPECT_EQ(pass.times.yearSource, c.source) << which;
        EXPECT_EQ(IsoUtc(pass.times.First()), "2012-12-31T23:59:59.000Z") << which;
        EXPECT_EQ(IsoUtc(pass.times.Last()), "2013-01-01T00:00:01.833Z") << which;
        EXPECT_TRUE(pass.times.backSteps.empty()) << which;
        EXPECT_EQ(pass.spacecraft, "NOAA-19") << which;
    }
}

// .l1f lines are read for times only under a main header with its code, and keep them only when
// they pass the checks.
TEST(PassTimes, SmisLinesOnlyWhereTheContentChecksOut)
{
    test::ScratchFolder folder;
    const std::string bytes = test::MakeSmisPass(test::SyntheticPassWith());
    std::string noCode = bytes;
    noCode[2] = '\0';
    test::WriteWholeFile(folder / "noaa19_20120624.l1f", bytes);
    test::WriteWholeFile(folder / "nocode_20120624.l1f", noCode);

    const PassDescription pass = DescribePass(folder.Path(), "noaa19_20120624.l1f");
    ASSERT_TRUE(pass.times.Known());
    EXPECT_EQ(IsoUtc(pass.times.First()), "2012-06-24T12:00:00.000Z");
    EXPECT_EQ(IsoUtc(pass.times.Last()), "2012-06-24T12:00:01.833Z");
    EXPECT_EQ(pass.times.yearSource, YearSource::FileName);
    EXPECT_EQ(pass.layout.headerBytes, 13798);
    EXPECT_FALSE(DescribePass(folder.Path(), "nocode_20120624.l1f").times.Known());
}

} // namespace
} // namespace orbanex
