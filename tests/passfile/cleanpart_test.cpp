#include "passfile/cleanpart.h"
#include "passfile/passdescription.h"
#include "passfile/passtimes.h"
#include "passfiles.h"
#include "scratchfolder.h"
#include "syntheticpass.h"

#include <functional>
#include <gtest/gtest.h>
#include <numeric>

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

std::vector<std::int32_t> Joined(std::initializer_list<std::vector<std::int32_t>> parts)
{
    std::vector<std::int32_t> lines;
    for (const auto& part : parts)
        lines.insert(lines.end(), part.begin(), part.end());
    return lines;
}

struct CleanCase {
    const char* name;
    std::vector<std::int32_t> bad; // of lines 1 to 100
    std::optional<CleanPart> expected;
};

TEST(CleanPart, IsTheLongestStretchClearOfNoise)
{
    const CleanCase cases[] = {
        {"a clean pass keeps every line", {}, CleanPart{1, 101, 0}},
        {"single bad lines are blemishes", {30, 60, 61}, CleanPart{1, 101, 3}},
        {"noise at the start, good lines scattered in it", LinesBetween(1, 12, {4, 7, 8}),
         CleanPart{13, 101, 0}},
        {"noise at both ends and a blemish between",
         Joined({LinesBetween(1, 9, {3}), {50}, LinesBetween(90, 100, {93, 97})}),
         CleanPart{10, 90, 1}},
        {"a bad line at each edge", {1, 100}, CleanPart{2, 100, 0}},
        {"three bad lines within a second split the pass", {50, 52, 54}, CleanPart{1, 50, 0}},
        {"the earlier of two equal parts", {49, 50, 51, 100}, CleanPart{1, 49, 0}},
        {"no good line", LinesBetween(1, 100), std::nullopt},
    };
    for (const CleanCase& c : cases) {
        const std::optional<CleanPart> part = CleanPartOf(1, 100, c.bad);
        ASSERT_EQ(part.has_value(), c.expected.has_value()) << c.name;
        if (part) {
            EXPECT_EQ(part->start, c.expected->start) << c.name;
            EXPECT_EQ(part->end, c.expected->end) << c.name;
            EXPECT_EQ(part->badLines, c.expected->badLines) << c.name;
        }
    }
    // Within a range, only its own lines count.
    const std::optional<CleanPart> within =
        CleanPartOf(20, 60, Joined({LinesBetween(1, 25), {40}}));
    ASSERT_TRUE(within);
    EXPECT_EQ(within->start, 26);
    EXPECT_EQ(within->end, 61);
    EXPECT_EQ(within->badLines, 1);
}

TEST(CleanPart, LinesAreJudgedByTheirNeighbours)
{
    // 1/6 s steps in whole milliseconds, a gap of ten lines after line 4, a broken time at 7 and
    // none at 9: line 8 between them has no neighbour to bear it out.
    const std::vector<std::int64_t> times{0,      167,  333,     500,  2333, 2500,
                                          999999, 2833, kNoTime, 3167, 3333};
    EXPECT_EQ(LinesOutOfStep(times), (std::vector<std::int32_t>{7, 8, 9}));
    EXPECT_EQ(LinesOutOfStep({kNoTime}), (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(LinesOutOfStep({1000}).empty());

    EXPECT_EQ(LinesOutOfCount({1, 2, 3, 1, 3, 3, 1, 0, 3, 1, 2}),
              (std::vector<std::int32_t>{5, 8}));
    // A writer that keeps no frame count: no verdict from it.
    EXPECT_TRUE(LinesOutOfCount({0, 0, 0, 1, 0}).empty());
}

struct NoisyPassCase {
    const char* name;
    const char* file;
    std::function<std::string(const test::SyntheticPass&)> make;
};

// Passes written with noise as receivers write it: runs of bad lines at the start and the end
// with good ones scattered among them, and single bad lines in the middle. The clean part is
// found to within a line of the true edge in every layout that gives a verdict.
TEST(CleanPart, IsFoundInNoisyPassesOfEveryLayout)
{
    const NoisyPassCase cases[] = {
        {"level 1b", "pass.hrp", test::MakeLevel1bPass},
        {"frames", "M03_2012-06-24-1200.hpt", test::MakeFramePass},
        {"frames after a header", "M03_2012-06-24-1200.hpt",
         [](test::SyntheticPass pass) {
             pass.frameHeader = true;
             return test::MakeFramePass(pass);
         }},
    };
    for (const NoisyPassCase& c : cases) {
        test::ScratchFolder folder;
        test::SyntheticPass made;
        made.lines = 600;
        made.noisy = Joined(
            {LinesBetween(1, 40, {6, 13, 14, 29}), {200, 420}, LinesBetween(561, 600, {570, 588})});
        test::WriteWholeFile(folder / c.file, c.make(made));
        const PassDescription pass = DescribePass(folder.Path(), c.file);
        ASSERT_TRUE(pass.judged) << c.name;
        const std::optional<CleanPart> part = CleanPartOf(1, 600, pass.badLines);
        ASSERT_TRUE(part) << c.name;
        EXPECT_NEAR(part->start, 41, 1) << c.name;
        EXPECT_NEAR(part->end, 561, 1) << c.name;
        EXPECT_LE(part->badLines, 4) << c.name;

        made.noisy.clear();
        test::WriteWholeFile(folder / c.file, c.make(made));
        const PassDescription clean = DescribePass(folder.Path(), c.file);
        EXPECT_TRUE(clean.badLines.empty()) << c.name << " " << clean.badLines.front();
    }
}

TEST(CleanPart, FlaggedLevel1bLinesAreBadAndOtherLayoutsGiveNoVerdict)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 60;
    made.doNotUse = {10, 11, 12, 13, 14, 15, 16, 17};
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    const PassDescription flagged = DescribePass(folder.Path(), "pass.hrp");
    EXPECT_EQ(flagged.badLines, made.doNotUse);
    const std::optional<CleanPart> part = CleanPartOf(1, 60, flagged.badLines);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->start, 18);

    test::WriteWholeFile(folder / "pass.l1f", test::MakeSmisPass(made));
    test::WriteWholeFile(folder / "plain.hrp", test::MakePassFile(15872, 20));
    for (const char* name : {"pass.l1f", "plain.hrp"})
        EXPECT_FALSE(DescribePass(folder.Path(), name).judged) << name;
}

} // namespace
} // namespace orbanex
