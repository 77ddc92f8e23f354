#include "window/quicklookmarks.h"

#include <gtest/gtest.h>

namespace orbanex {
namespace {

using Mark = QuickLookMarks::Mark;

// A pass of 2000 lines drawn 500 rows tall: four lines a row, the first at the top, or turned
// north up at the bottom.
TEST(QuickLookMarks, LinesAndRowsMeet)
{
    const QuickLookMarks down(2000, 500, false, 100, 1000);
    EXPECT_EQ(down.LineAt(0), 1);
    EXPECT_EQ(down.LineAt(499), 1997);
    EXPECT_EQ(down.LineAt(-5), 1);
    EXPECT_EQ(down.LineAt(900), 1997);
    EXPECT_EQ(down.RowOf(1), 0);
    EXPECT_EQ(down.RowOf(2000), 499);
    // The end of a range that keeps the last line lies on the last row.
    EXPECT_EQ(down.RowOf(2001), 499);
    EXPECT_EQ(down.StartRow(), 24);
    EXPECT_EQ(down.EndRow(), 249);
    for (int row : {0, 17, 249, 499})
        EXPECT_EQ(down.RowOf(down.LineAt(row)), row) << row;

    const QuickLookMarks up(2000, 500, true, 100, 1000);
    EXPECT_EQ(up.LineAt(499), 1);
    EXPECT_EQ(up.RowOf(1), 499);
    EXPECT_EQ(up.StartRow(), 475);
    EXPECT_EQ(up.EndRow(), 250);
}

TEST(QuickLookMarks, APressTakesTheNearerMarkWithinTheGrip)
{
    const QuickLookMarks marks(2000, 500, false, 100, 1000);
    struct Press {
        int y;
        Mark taken;
    };
    for (const Press& press :
         {Press{24, Mark::Start}, Press{28, Mark::Start}, Press{29, Mark::None},
          Press{245, Mark::End}, Press{253, Mark::End}, Press{130, Mark::None}})
        EXPECT_EQ(marks.MarkNear(press.y, 4), press.taken) << press.y;
    // Marks that meet: the start is taken, so that the range can be opened again.
    EXPECT_EQ(QuickLookMarks(2000, 500, false, 100, 101).MarkNear(24, 4), Mark::Start);
    // Nothing is marked before a selection, nor on a picture of nothing.
    EXPECT_EQ(QuickLookMarks(2000, 500, false, 0, 0).MarkNear(0, 4), Mark::None);
    EXPECT_FALSE(QuickLookMarks(0, 0, false, 1, 1).Shown());
    EXPECT_EQ(QuickLookMarks(0, 0, false, 1, 1).LineAt(3), 0);
}

} // namespace
} // namespace orbanex
