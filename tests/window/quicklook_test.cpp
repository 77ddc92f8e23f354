#include "passfile/passdescription.h"
#include "passfiles.h"
#include "scratchfolder.h"
#include "syntheticpass.h"
#include "window/quicklookmarks.h"
#include "window/quicklookwindow.h"

#include <chrono>
#include <deque>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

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

// A quick look's display that keeps what it was shown; posted work waits for Settle().
class ShownPictures : public QuickLookDisplay {
public:
    std::vector<QuickLookImage> pictures; // those with columns, in the order shown
    std::string info;

    void ShowPicture(const QuickLookImage& image, std::int32_t) override
    {
        if (image.columns > 0)
            pictures.push_back(image);
    }
    void ShowInfo(const std::string& text) override { info = text; }
    void Post(std::function<void()> task) override
    {
        const std::lock_guard<std::mutex> hold(lock_);
        posted_.push_back(std::move(task));
    }
    // Runs what the decoding posts until the window says it is complete.
    bool Settle(const QuickLookWindow& window)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!window.Complete() && std::chrono::steady_clock::now() < deadline) {
            std::function<void()> task;
            {
                const std::lock_guard<std::mutex> hold(lock_);
                if (!posted_.empty()) {
                    task = std::move(posted_.front());
                    posted_.pop_front();
                }
            }
            if (task)
                task();
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return window.Complete();
    }

private:
    std::mutex lock_;
    std::deque<std::function<void()>> posted_;
};

// A coarse picture comes first and the whole one after, at the width asked, its lines scaled
// alike; north up turns a northbound pass; a file with no picture says why.
TEST(QuickLookWindow, DrawsThePassCoarseThenWhole)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 2000;
    made.northbound = true;
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    test::WriteWholeFile(folder / "plain.hrp", test::MakePassFile(15872, 20));

    ShownPictures display;
    QuickLookWindow window(display);
    EXPECT_EQ(display.info, "");
    window.SetWidth(400);
    window.ShowPass(DescribePass(folder.Path(), "pass.hrp", Depth::Layout));
    ASSERT_TRUE(display.Settle(window));
    ASSERT_EQ(display.pictures.size(), 2u);
    EXPECT_EQ(display.pictures[0].columns, 100);
    EXPECT_FALSE(display.pictures[0].complete);
    EXPECT_EQ(display.pictures[1].columns, 400);
    EXPECT_EQ(display.pictures[1].rows, 390);
    EXPECT_EQ(display.pictures[1].rows, window.PictureRows());
    EXPECT_TRUE(display.pictures[1].complete);
    EXPECT_FALSE(display.pictures[1].turned);

    window.Hover(1900);
    EXPECT_EQ(display.info, "Line 1900, 5:16, 2012-06-24T12:05:16.500Z");

    ASSERT_TRUE(window.CanTurnNorthUp());
    window.SetNorthUp(true);
    ASSERT_TRUE(display.Settle(window));
    EXPECT_TRUE(display.pictures.back().turned);
    // Turned half a circle: the last row first, each row backwards.
    const QuickLookImage& upright = display.pictures[1];
    const QuickLookImage& turned = display.pictures.back();
    EXPECT_TRUE(std::equal(upright.grey.begin(), upright.grey.end(), turned.grey.rbegin()));

    window.SetWidth(200);
    ASSERT_TRUE(display.Settle(window));
    EXPECT_EQ(display.pictures.back().columns, 200);

    window.ShowPass(DescribePass(folder.Path(), "plain.hrp", Depth::Layout));
    ASSERT_TRUE(display.Settle(window));
    EXPECT_EQ(display.info.rfind("no picture: ", 0), 0u) << display.info;
    EXPECT_FALSE(window.HasPicture());
}

} // namespace
} // namespace orbanex
