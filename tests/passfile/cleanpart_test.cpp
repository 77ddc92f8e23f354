/*
 * Checks how a pass is cut down to its signal. CleanPartOf, WhyNoCleanPart and MarkLinesOutOfCount
 * are first given small hand-made lists of bad lines, frame counts and time gaps. Then whole pass
 * files with noise in them are written to a scratch folder and read back by DescribePass, whose
 * bad lines and times go on to CleanPartOf. Lines count from 1, the hand-made lists of bad lines
 * are in ascending order, and the end of a clean part is the line after its last.
 */
#include "passfile/cleanpart.h"
#include "passfile/passdescription.h"
#include "passfile/passtimes.h"
#include "passfiles.h"
#include "scratchfolder.h"
#include "stationnoise.h"
#include "syntheticpass.h"

#include <functional>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

// Lines first to last but those named in `good`: bad lines with good ones among them.
std::vector<std::int32_t> LinesBetween(std::int32_t first, std::int32_t last,
                                       const std::vector<std::int32_t>& good = {})
{
    std::vector<std::int32_t> lines;
    for (std::int32_t line = first; line <= last; ++line)
        if (std::find(good.begin(), good.end(), line) == good.end())
            lines.push_back(line);
    return lines;
}

// Every `step`-th line of first to last.
std::vector<std::int32_t> EveryNth(std::int32_t first, std::int32_t last, std::int32_t step)
{
    // The last line is included only if a step lands on it: 905 to 1000 by 3 ends at 998.
    std::vector<std::int32_t> lines;
    for (std::int32_t line = first; line <= last; line += step)
        lines.push_back(line);
    return lines;
}

// Strings the parts together as given, neither sorting them nor dropping duplicates, so callers
// pass them in line order and without overlap.
std::vector<std::int32_t> Joined(std::initializer_list<std::vector<std::int32_t>> parts)
{
    std::vector<std::int32_t> lines;
    for (const auto& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

// Times with gaps before the given lines, of the given lengths.
PassTimes GapsBefore(std::vector<std::int32_t> lines, std::vector<std::int64_t> ms)
{
    // The two lists run in parallel: gapMs[i] is the time lost before line gapLines[i].
    PassTimes times;
    times.gapLines = std::move(lines);
    times.gapMs = std::move(ms);
    return times;
}

// One row of the table: the bad lines and gaps that go in, and the part that must come out, or
// nothing where no part is clean enough.
struct CleanCase {
    const char* name;
    std::vector<std::int32_t> bad; // of lines 1 to 1000
    // Written as start, end, bad lines inside, and dropouts of first line, bad lines and
    // milliseconds. The lines of a noisy dropout count among the bad lines too; a dropout of lost
    // lines has none, as in {700, 0, 4000}.
    std::optional<CleanPart> expected;
    PassTimes times = {};
};

TEST(CleanPart, IsTheSignalBetweenTheNoise)
{
    const CleanCase cases[] = {
        {"a clean pass keeps every line", {}, CleanPart{1, 1001, 0, {}}},
        {"single bad lines are blemishes", {300, 600, 601}, CleanPart{1, 1001, 3, {}}},
        {"two sync errors two lines apart", {500, 502}, CleanPart{1, 1001, 2, {}}},
        {"noise at the start, every third line good in it",
         Joined({LinesBetween(1, 99, EveryNth(3, 99, 3)), {100}}), CleanPart{101, 1001, 0, {}}},
        {"noise at both ends, a blemish between",
         Joined({LinesBetween(1, 50, EveryNth(2, 48, 2)),
                 {500},
                 LinesBetween(900, 1000, EveryNth(905, 1000, 3))}),
         CleanPart{51, 900, 1, {}}},
        {"a half-second dropout is kept and named", LinesBetween(500, 502),
         CleanPart{1, 1001, 3, {{500, 3, 500}}}},
        {"a ten-second dropout is kept", LinesBetween(450, 509),
         CleanPart{1, 1001, 60, {{450, 60, 10000}}}},
        {"a longer one splits the pass, and the longer part is taken", LinesBetween(400, 460),
         CleanPart{461, 1001, 0, {}}},
        {"lost lines inside are kept and named",
         {},
         CleanPart{1, 1001, 0, {{700, 0, 4000}}},
         GapsBefore({700}, {4000})},
        {"more than ten seconds lost splits the pass",
         {},
         CleanPart{1, 700, 0, {}},
         GapsBefore({700}, {10500})},
        {"the earlier of two equal parts", LinesBetween(451, 550), CleanPart{1, 451, 0, {}}},
        {"alternating good and bad lines are noise", EveryNth(1, 1000, 2), std::nullopt},
        {"less than a minute clear of noise", LinesBetween(360, 1000), std::nullopt},
        {"no good line", LinesBetween(1, 1000), std::nullopt},
    };
    for (const CleanCase& c : cases) {
        const std::optional<CleanPart> part = CleanPartOf(1, 1000, c.bad, c.times);
        // Ends the test on a mismatch, because the lines below dereference both optionals after
        // testing only one.
        ASSERT_EQ(part.has_value(), c.expected.has_value()) << c.name;
        if (!part)
            continue;
        EXPECT_EQ(part->start, c.expected->start) << c.name;
        EXPECT_EQ(part->end, c.expected->end) << c.name;
        EXPECT_EQ(part->badLines, c.expected->badLines) << c.name;
        // The loop indexes the expected list by positions in the found one, so the sizes must
        // agree first.
        ASSERT_EQ(part->dropouts.size(), c.expected->dropouts.size()) << c.name;
        for (std::size_t at = 0; at < part->dropouts.size(); ++at) {
            EXPECT_EQ(part->dropouts[at].line, c.expected->dropouts[at].line) << c.name;
            EXPECT_EQ(part->dropouts[at].lines, c.expected->dropouts[at].lines) << c.name;
            EXPECT_EQ(part->dropouts[at].ms, c.expected->dropouts[at].ms) << c.name;
        }
    }
    // Within a range, only its own lines count.
    const std::optional<CleanPart> within =
        CleanPartOf(20, 600, Joined({LinesBetween(1, 25), {400}}));
    ASSERT_TRUE(within);
    EXPECT_EQ(within->start, 26);
    EXPECT_EQ(within->end, 601);
    EXPECT_EQ(within->badLines, 1);

    // The last line lies before the first, so there is nothing to judge; this has its own answer,
    // apart from a range whose lines are all bad.
    EXPECT_EQ(WhyNoCleanPart(5, 4, {}), NoCleanPart::EmptyRange);
    EXPECT_EQ(WhyNoCleanPart(1, 400, LinesBetween(1, 400)), NoCleanPart::EveryLineBad);
    // Half the lines are good here, but no stretch of them is long enough.
    EXPECT_EQ(WhyNoCleanPart(1, 400, EveryNth(1, 400, 2)), NoCleanPart::TooShort);
    // 400 good lines exceed the 360 of a minute, so there is a clean part and no reason to give.
    EXPECT_EQ(WhyNoCleanPart(1, 400, {}), NoCleanPart::None);
}

// Each frame's count is checked against most frames not already bad, so a sound frame between
// two bad ones stays sound; lost lines shift the count.
TEST(CleanPart, FrameCountsAgreeWithMostSoundFrames)
{
    // Counts run 1, 2, 3 and start again at 1. Marks already in `bad` stay, and new ones are added
    // for frames that do not fit.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> numbers;
        std::vector<std::uint8_t> bad; // before
        std::vector<std::uint8_t> expected;
        PassTimes times = {};
    };
    const std::vector<Case> cases{
        {"in turn", {1, 2, 3, 1, 2}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {"one out of turn, one no count",
         {1, 2, 2, 1, 0, 3},
         {0, 0, 0, 0, 0, 0},
         {0, 0, 1, 0, 1, 0}},
        {"a sound frame between two bad ones", {1, 0, 3, 0, 2}, {0, 1, 0, 1, 0}, {0, 1, 0, 1, 0}},
        {"the first out of turn", {3, 2, 3, 1}, {0, 0, 0, 0}, {1, 0, 0, 0}},
        {"two out of turn alike",
         {1, 2, 3, 2, 3, 3, 1, 2},
         {0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 1, 1, 0, 0, 0}},
        {"a line lost",
         {1, 2, 3, 3, 1, 2},
         {0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0},
         GapsBefore({4}, {167})},
        {"a writer that keeps no count", {0, 0, 0, 1, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The marks are made in place, so each case works on a copy of its row.
        std::vector<std::uint8_t> bad = c.bad;
        MarkLinesOutOfCount(c.numbers, c.times, bad);
        EXPECT_EQ(bad, c.expected) << c.what;
    }
}

struct NoiseModel {
    const char* name;
    std::int32_t lines;
    test::StationNoise noise;
    // Where the clean part lies when a long dropout splits the signal; the signal otherwise.
    std::int32_t start = 0;
    // The line after the last, like the end of a CleanPart. A 0 here or in start means the
    // signal's own edge is used.
    std::int32_t end = 0;
};

std::vector<NoiseModel> NoiseModels()
{
    std::vector<NoiseModel> models;
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        test::StationNoise fading;
        fading.seed = seed;
        // Seeds 1 to 4 give 290 to 410 noisy lines at the start and 390 to 300 at the end, so
        // about 2300 of the 3000 lines are signal.
        fading.risingLines = 250 + 40 * static_cast<std::int32_t>(seed);
        fading.settingLines = 420 - 30 * static_cast<std::int32_t>(seed);
        fading.blemishEvery = 400;
        models.push_back({"fading noise and blemishes", 3000, fading});

        test::StationNoise dropouts = fading;
        // The longer run, 50 lines, lasts about 8.3 seconds. It stays under the ten-second limit,
        // so the signal remains one part.
        dropouts.noiseRuns = {{1500, 3}, {2100, 50}};
        dropouts.lostRuns = {{900, 5}, {1800, 30}};
        dropouts.noisyFirstFrame = true;
        models.push_back({"dropouts in the middle, a noisy first frame", 3000, dropouts});
    }
    test::StationNoise split;
    split.risingLines = 200;
    split.settingLines = 300;
    split.noiseRuns = {{1000, 90}};
    models.push_back({"a dropout of 15 s splits the pass", 3000, split, 1090, 2701});
    return models;
}

struct Layout {
    const char* name;
    const char* file;
    // Returns the contents of the whole file for a pass. It is a std::function so that a lambda
    // can adjust the pass first.
    std::function<std::string(const test::SyntheticPass&)> make;
};

// Noise as stations record it, on every layout that gives a verdict: the clean part lies within
// 2 lines of the signal's true edges, and inside the signal exactly the lines made bad are judged
// bad. (In the noise, where most frames are bad, a sound frame may be judged bad with them.)
TEST(CleanPart, IsWithinTwoLinesOfTheSignalInNoisyPasses)
{
    const Layout layouts[] = {
        {"level 1b", "pass.hrp", test::MakeLevel1bPass},
        {"frames", "M03_2012-06-24-1200.hpt", test::MakeFramePass},
        {"frames after a header", "M03_2012-06-24-1200.hpt",
         [](test::SyntheticPass pass) {
             // The pass came by value, so the flag does not carry over to the other layouts.
             pass.frameHeader = true;
             return test::MakeFramePass(pass);
         }},
    };
    test::ScratchFolder folder;
    for (const NoiseModel& model : NoiseModels()) {
        test::SyntheticPass clean;
        clean.lines = model.lines;
        clean.picture = false;
        const test::NoisyPass made = test::WithStationNoise(clean, model.noise);
        const std::int32_t start = model.start > 0 ? model.start : made.signalStart;
        const std::int32_t end = model.end > 0 ? model.end : made.signalEnd;
        for (const Layout& layout : layouts) {
            const std::string what = std::string(model.name) + ", seed " +
                                     std::to_string(model.noise.seed) + ", " + layout.name;
            // Both frame layouts use the same file name and all models share the folder, so each
            // round relies on this write replacing the whole file.
            test::WriteWholeFile(folder / layout.file, layout.make(made.pass));
            const PassDescription pass = DescribePass(folder.Path(), layout.file);
            ASSERT_TRUE(pass.judged) << what;
            // Goes by the signal's edges, not by start and end, so in the split model the lines
            // ahead of the long dropout are checked as well.
            const auto inSignal = [&](const std::vector<std::int32_t>& lines) {
                std::vector<std::int32_t> inside;
                std::copy_if(lines.begin(), lines.end(), std::back_inserter(inside),
                             [&](std::int32_t line) {
                                 return line >= made.signalStart && line < made.signalEnd;
                             });
                return inside;
            };
            EXPECT_EQ(inSignal(pass.badLines), inSignal(made.badLines)) << what;
            const std::optional<CleanPart> part =
                CleanPartOf(1, pass.layout.lineCount, pass.badLines, pass.times);
            ASSERT_TRUE(part) << what;
            EXPECT_NEAR(part->start, start, 2) << what << ", " << part->end << " for " << end;
            EXPECT_NEAR(part->end, end, 2) << what << ", " << part->start << " for " << start;
            for (const auto& [first, lines] : model.noise.noiseRuns) {
                // A run outside the part is not among its dropouts: in the split model the one at
                // 1000 comes before the start at about 1090.
                if (first > part->start && first < part->end) {
                    EXPECT_TRUE(std::any_of(part->dropouts.begin(), part->dropouts.end(),
                                            [&](const Dropout& d) { return d.line == first; }))
                        << what << ": dropout at " << first;
                }
            }
        }
    }
}

TEST(CleanPart, FlaggedLevel1bLinesAreBadAndOtherLayoutsGiveNoVerdict)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 600;
    made.doNotUse = LinesBetween(10, 17);
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    const PassDescription flagged = DescribePass(folder.Path(), "pass.hrp");
    EXPECT_EQ(flagged.badLines, made.doNotUse);
    const std::optional<CleanPart> part = CleanPartOf(1, 600, flagged.badLines, flagged.times);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->start, 18);

    test::WriteWholeFile(folder / "pass.l1f", test::MakeSmisPass(made));
    test::WriteWholeFile(folder / "plain.hrp", test::MakePassFile(15872, 20));
    for (const char* name : {"pass.l1f", "plain.hrp"})
        EXPECT_FALSE(DescribePass(folder.Path(), name).judged) << name;
}

// Frames are judged whatever they hold: records none of which carries the sync are all bad.
TEST(CleanPart, EveryLineOfAnAllNoiseFrameFileIsBad)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "noise.hpt", test::MakePassFile(13864, 40));
    const PassDescription pass = DescribePass(folder.Path(), "noise.hpt");
    ASSERT_TRUE(pass.judged);
    EXPECT_EQ(static_cast<std::int32_t>(pass.badLines.size()), pass.layout.lineCount);
    EXPECT_EQ(WhyNoCleanPart(1, pass.layout.lineCount, pass.badLines), NoCleanPart::EveryLineBad);
}

} // namespace
} // namespace orbanex
