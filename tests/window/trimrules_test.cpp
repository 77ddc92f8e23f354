// The range bars' rules, as the rules and as the window's bars and number fields keep them.
#include "passfile/passtimes.h"
#include "passfiles.h"
#include "scratchfolder.h"
#include "window/trimrules.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

namespace orbanex {
namespace {

using Bar = MainView::Bar;
using Field = MainView::Field;

TEST(TrimRules, StartGivesWayToKeepTheGap)
{
    struct Case {
        const char* what;
        std::int32_t start, end, settled;
    };
    for (const Case& c : {Case{"gap kept", 1200, 3000, 1200}, Case{"exactly 720", 1, 721, 1},
                          Case{"pulled back", 4000, 4321, 3601}, Case{"never below 1", 250, 500, 1},
                          Case{"before any selection", 50, 10, 1}})
        EXPECT_EQ(StartWithGap(c.start, c.end), c.settled) << c.what;
}

// The limit of the file is applied after the gap, which is why the third case ends at 500 and not
// at 721, and why a file without lines gives 0 whatever the bars say.
TEST(TrimRules, EndGivesWayToKeepTheGap)
{
    struct Case {
        const char* what;
        std::int32_t start, end, lineCount, settled;
    };
    for (const Case& c :
         {Case{"gap kept", 1200, 3000, 4321, 3000}, Case{"pushed forward", 1, 300, 4321, 721},
          Case{"never past the last line", 1, 100, 500, 500},
          Case{"before any selection", 10, 50, 0, 0}})
        EXPECT_EQ(EndWithGap(c.start, c.end, c.lineCount), c.settled) << c.what;
}

TEST(TrimRules, TimesOfLines)
{
    for (const auto& [line, text] :
         std::vector<std::pair<std::int32_t, const char*>>{{1, "0:00"},
                                                           {5, "0:00"},
                                                           {6, "0:01"},
                                                           {359, "0:59"},
                                                           {360, "1:00"},
                                                           {750, "2:05"},
                                                           {36000, "100:00"}})
        EXPECT_EQ(SecondsToMinSec(line / kLinesPerSecond), text) << line;
}

TEST(RangeBars, KeepTheGapAndShowLinesAndTimes)
{
    test::WindowFixture fixture;
    test::StartWithPass(fixture, 4322);
    test::FakeView& view = fixture.view;

    // The highest start is 4321 - 720 = 3601, and the other bar must not move to make room for it.
    fixture.MoveBar(Bar::Start, 4000);
    EXPECT_EQ(view.bars[Bar::Start].position, 3601);
    EXPECT_EQ(view.bars[Bar::End].position, 4321);
    EXPECT_EQ(view.fields[Field::StartLine], "3601");
    EXPECT_EQ(view.fields[Field::StartTime], "10:00");

    fixture.MoveBar(Bar::Start, 1);
    // 300 is less than 720 lines from the start at 1, so the end goes on to 721; 721 / 6 leaves
    // 120 s.
    fixture.MoveBar(Bar::End, 300);
    EXPECT_EQ(view.bars[Bar::End].position, 721);
    EXPECT_EQ(view.bars[Bar::Start].position, 1);
    EXPECT_EQ(view.fields[Field::EndLine], "721");
    EXPECT_EQ(view.fields[Field::EndTime], "2:00");

    fixture.MoveBar(Bar::End, 3000);
    fixture.MoveBar(Bar::Start, 1200);
    EXPECT_EQ(view.fields[Field::StartTime], "3:20");
    EXPECT_EQ(view.fields[Field::EndTime], "8:20");
    const TrimState& state = fixture.Window().State();
    EXPECT_EQ(state.StartLine, 1200);
    EXPECT_EQ(state.EndLine, 3000);
    EXPECT_EQ(state.StartSeconds, 200);
    EXPECT_EQ(state.EndSeconds, 500);
}

// 501 records are 500 lines, fewer than the gap, so the bars' moves to 250 and 100 are both
// undone.
TEST(RangeBars, AShortFileIsAlwaysTakenWhole)
{
    test::WindowFixture fixture;
    test::StartWithPass(fixture, 501);
    fixture.MoveBar(Bar::Start, 250);
    fixture.MoveBar(Bar::End, 100);
    EXPECT_EQ(fixture.view.bars[Bar::Start].position, 1);
    EXPECT_EQ(fixture.view.bars[Bar::End].position, 500);
    EXPECT_EQ(fixture.view.fields[Field::StartLine], "1");
    EXPECT_EQ(fixture.view.fields[Field::EndLine], "500");
}

TEST(RangeBars, BeforeAnySelectionSnapBack)
{
    test::WindowFixture fixture;
    fixture.Start();
    test::FakeView& view = fixture.view;
    // 50 lies within the fake bar's first range of 10 to 100, so the fixture passes it on
    // unclamped and the return to 10 is the window's doing.
    fixture.MoveBar(Bar::Start, 50);
    fixture.MoveBar(Bar::End, 50);
    EXPECT_EQ(view.bars[Bar::Start].position, 10);
    EXPECT_EQ(view.bars[Bar::End].position, 10);
    EXPECT_EQ(view.fields[Field::StartLine], "1");
    EXPECT_EQ(view.fields[Field::StartTime], "0:00");
    EXPECT_EQ(view.fields[Field::EndLine], "0");
    EXPECT_EQ(view.fields[Field::EndTime], "0:00");
    EXPECT_FALSE(view.cropEnabled);
}

} // namespace
} // namespace orbanex
