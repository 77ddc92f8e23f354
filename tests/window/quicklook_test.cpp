#include "elementsets.h"
#include "orbit/avhrrscan.h"
#include "passfile/passdescription.h"
#include "passfiles.h"
#include "picture/quicklook.h"
#include "scratchfolder.h"
#include "shownpictures.h"
#include "syntheticpass.h"
#include "window/besidewindow.h"
#include "window/linefactsreader.h"
#include "window/picturedecoding.h"
#include "window/quicklookmarks.h"
#include "window/quicklookwindow.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <deque>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

namespace orbanex {
namespace {

using Mark = QuickLookMarks::Mark;
using test::ShownPictures;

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

// The colour of a pixel of a picture.
std::array<std::uint8_t, 3> Pixel(const QuickLookImage& image, int column, int row)
{
    const auto at = (static_cast<std::size_t>(row) * image.columns + column) * 3;
    return {image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
}

std::array<std::uint8_t, 3> Colour(const std::uint8_t (&colour)[3])
{
    return {colour[0], colour[1], colour[2]};
}

// Shows a pass as the main window does: its layout at once, its lines' facts once it has read
// them.
void ShowPass(QuickLookWindow& window, const std::string& folder, const std::string& name)
{
    window.ShowPass(DescribePass(folder, name, Depth::Layout));
    window.TakeLineFacts(DescribePass(folder, name));
}

// A pass whose lines carry their places has the coasts and the grid drawn over its picture, in
// the picture's columns and rows, and names the place under the pointer; turned off, or for a
// pass without places, it has none, and says why.
TEST(QuickLookWindow, DrawsCoastsAndNamesThePlaceUnderThePointer)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 1800;
    made.picture = false;
    made.places = true;
    made.orbit = test::kNoaa16SameDay;
    made.startMs -= 210 * 60'000; // 08:30 UTC, south over Europe
    test::WriteWholeFile(folder / "europe.l1b", test::MakeLevel1bPass(made));
    made.places = false;
    test::WriteWholeFile(folder / "unplaced.l1b", test::MakeLevel1bPass(made));

    ShownPictures display;
    QuickLookWindow window(display);
    window.SetArea(400, 300);
    ShowPass(window, folder.Path(), "europe.l1b");
    ASSERT_TRUE(display.Settle(window));
    ASSERT_FALSE(display.overlays.empty());
    const PictureOverlay& overlay = display.overlays.back();
    EXPECT_EQ(overlay.columns, 400);
    EXPECT_EQ(overlay.rows, 300);
    EXPECT_GT(overlay.coasts.size(), 20u);
    EXPECT_GT(overlay.grid.size(), 3u);
    for (const PictureLine& line : overlay.coasts)
        for (const PicturePoint& point : line) {
            EXPECT_TRUE(point.x >= 0 && point.x <= 400 && point.y >= 0 && point.y <= 300)
                << point.x << " " << point.y;
        }
    EXPECT_EQ(display.info, "");

    // Row 150 of 300 shows line 901; column 100 of 400, pixel 513 of it.
    window.Hover(100, 150);
    const AvhrrScan scan(ParseElementSet(made.orbit.substr(0, 69), made.orbit.substr(70, 69)),
                         {513});
    GroundPoint looked;
    ASSERT_TRUE(scan.Trace(static_cast<double>(made.TimeOf(901)), {&looked, 1}));
    char place[64];
    std::snprintf(place, sizeof place, ", %.2f N %.2f E", looked.latitude, looked.longitude);
    EXPECT_EQ(display.info.substr(0, 9), "Line 901,");
    EXPECT_NE(display.info.find(place), std::string::npos) << display.info << " against " << place;

    // Turned off and on, the coasts come and go over the picture as it stands.
    const std::size_t picturesShown = display.pictures.size();
    const std::size_t coastsShown = display.overlays.back().coasts.size();
    window.SetCoastlines(false);
    ASSERT_TRUE(display.Settle(window));
    EXPECT_TRUE(display.overlays.back().Empty());
    window.Hover(100, 150);
    EXPECT_NE(display.info.find(place), std::string::npos) << display.info;
    window.SetCoastlines(true);
    EXPECT_EQ(display.overlays.back().coasts.size(), coastsShown);
    EXPECT_EQ(display.pictures.size(), picturesShown);

    ShowPass(window, folder.Path(), "unplaced.l1b");
    ASSERT_TRUE(display.Settle(window));
    EXPECT_TRUE(display.overlays.back().Empty());
    EXPECT_EQ(display.info, "No coasts: the records carry no earth location.");
    window.Hover(100, 150);
    EXPECT_EQ(display.info.find(" N "), std::string::npos) << display.info;
}

// A coarse picture comes first and the whole one after; fitted, the whole pass takes the area's
// height, and at full width its lines are scaled as its pixels are; north up turns a northbound
// pass; a file with no picture says why.
TEST(QuickLookWindow, DrawsThePassCoarseThenWholeFittedOrFullWidth)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 2000;
    made.northbound = true;
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    test::WriteWholeFile(folder / "plain.hrp", test::MakePassFile(15872, 20));

    ShownPictures display;
    QuickLookWindow window(display);
    window.SetArea(400, 300);
    window.ShowPass(DescribePass(folder.Path(), "pass.hrp", Depth::Layout));
    EXPECT_EQ(display.title, "Orbanex - Quick look - pass.hrp");
    // Coarse, whole, then whole with the lines' flags and gaps once they are read.
    ASSERT_TRUE(
        display.RunUntil([&] { return display.pictures.size() == 2; }, std::chrono::seconds(20)));
    EXPECT_FALSE(window.Complete());
    window.TakeLineFacts(DescribePass(folder.Path(), "pass.hrp"));
    ASSERT_TRUE(display.Settle(window));
    ASSERT_EQ(display.pictures.size(), 3u);
    EXPECT_EQ(display.pictures[0].columns, 100);
    EXPECT_FALSE(display.pictures[0].complete);
    EXPECT_EQ(display.pictures[1].columns, 400);
    EXPECT_EQ(display.pictures[1].rows, 300);
    EXPECT_FALSE(display.pictures[1].complete);
    EXPECT_EQ(window.PictureRows(), 300);
    EXPECT_TRUE(display.pictures[2].complete);
    EXPECT_FALSE(display.pictures[2].turned);
    // Its lines carry no places.
    EXPECT_EQ(display.info, "No coasts: the records carry no earth location.");

    // Row 285 of 300 shows line 1 + 285 * 2000 / 300.
    window.Hover(10, 285);
    EXPECT_EQ(display.info, "Line 1901, 5:16, 2012-06-24T12:05:16.667Z");

    window.SetZoom(QuickLookZoom::FullWidth);
    ASSERT_TRUE(display.Settle(window));
    EXPECT_EQ(display.pictures.back().rows, 390);
    EXPECT_EQ(window.PictureRows(), 390);
    // At full width the area's height does not matter.
    const std::size_t shown = display.pictures.size();
    window.SetArea(400, 200);
    EXPECT_TRUE(display.Settle(window));
    EXPECT_EQ(display.pictures.size(), shown);

    ASSERT_TRUE(window.CanTurnNorthUp());
    window.SetNorthUp(true);
    ASSERT_TRUE(display.Settle(window));
    EXPECT_TRUE(display.pictures.back().turned);
    // Turned half a circle: the last row first, each row backwards.
    const QuickLookImage& upright = display.pictures[shown - 1];
    const QuickLookImage& turned = display.pictures.back();
    ASSERT_EQ(upright.rgb.size(), turned.rgb.size());
    for (const auto& [column, row] : {std::pair{0, 0}, {17, 100}, {399, 389}})
        EXPECT_EQ(Pixel(upright, column, row), Pixel(turned, 399 - column, 389 - row));

    window.SetArea(200, 200);
    ASSERT_TRUE(display.Settle(window));
    EXPECT_EQ(display.pictures.back().columns, 200);

    // Records that only their lines' facts could show to be a pass wait for them.
    window.ShowPass(DescribePass(folder.Path(), "plain.hrp", Depth::Layout));
    EXPECT_FALSE(
        display.RunUntil([&] { return window.Complete(); }, std::chrono::milliseconds(300)));
    EXPECT_EQ(display.info, "Drawing the picture...");
    window.TakeLineFacts(DescribePass(folder.Path(), "plain.hrp"));
    ASSERT_TRUE(display.Settle(window));
    EXPECT_EQ(display.info.rfind("no picture: ", 0), 0u) << display.info;
    EXPECT_FALSE(window.HasPicture());
    // Nothing to draw again when the area changes: the reason stays.
    window.SetArea(300, 180);
    EXPECT_TRUE(window.Complete());
    EXPECT_EQ(display.info.rfind("no picture: ", 0), 0u) << display.info;
}

// A pass shorter than the area is still fitted to it: the rows the front end stretches are
// the pass's lines, and the marks and the pointer keep to the area's rows.
TEST(QuickLookWindow, FitsAShortPassToTheArea)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 120;
    test::WriteWholeFile(folder / "short.hrp", test::MakeLevel1bPass(made));
    ShownPictures display;
    QuickLookWindow window(display);
    window.SetArea(300, 480);
    ShowPass(window, folder.Path(), "short.hrp");
    ASSERT_TRUE(display.Settle(window));
    EXPECT_EQ(display.pictures.back().rows, 120);
    EXPECT_EQ(window.PictureRows(), 480);
    window.SetRange(1, 121);
    EXPECT_EQ(window.Marks().StartRow(), 0);
    EXPECT_EQ(window.Marks().EndRow(), 479);
    window.Hover(10, 479);
    EXPECT_EQ(display.info.rfind("Line 120, 0:19", 0), 0u) << display.info;
}

// The range's marks sit on the rows of their lines; a press near one takes it, elsewhere it
// moves the nearer one to the line pressed; a drag is carried by the bars, whose rules stop it
// and say why.
TEST(QuickLookWindow, MarksFollowTheBarsAndSayWhyTheyStop)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 3000;
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    ShownPictures display;
    QuickLookWindow window(display);
    window.SetArea(512, 300);
    ShowPass(window, folder.Path(), "pass.hrp");
    ASSERT_TRUE(display.Settle(window));
    window.SetRange(1001, 2001);
    EXPECT_EQ(window.Marks().StartRow(), 100);
    EXPECT_EQ(window.Marks().EndRow(), 200);
    EXPECT_EQ(window.MarkLabel(Mark::Start), "Start 1001, 12:02:46 UTC");
    EXPECT_EQ(window.MarkLabel(Mark::End), "End 2001, 12:05:33 UTC");

    struct Case {
        int y;
        Mark mark;
        std::int32_t line;
        bool moves;
    };
    for (const Case& c : {Case{102, Mark::Start, 1001, false}, Case{197, Mark::End, 2001, false},
                          Case{20, Mark::Start, 201, true}, Case{149, Mark::Start, 1491, true},
                          Case{151, Mark::End, 1511, true}, Case{280, Mark::End, 2801, true}}) {
        const QuickLookWindow::Press press = window.PressAt(c.y, 4);
        EXPECT_EQ(press.mark, c.mark) << c.y;
        EXPECT_EQ(press.line, c.line) << c.y;
        EXPECT_EQ(press.moves, c.moves) << c.y;
    }

    // The bars as the main window moves them: the end stays 720 lines after the start.
    std::int32_t start = 1001;
    std::int32_t end = 2001;
    const auto moveBar = [&](Mark mark, std::int32_t line) {
        if (mark == Mark::Start)
            start = std::min(line, end - 720);
        else
            end = std::max(line, start + 720);
        window.SetRange(start, end);
    };
    window.Listen({moveBar, {}});
    display.info.clear();
    window.Drag(Mark::End, 1800);
    EXPECT_EQ(end, 1800);
    EXPECT_EQ(display.info.rfind("Line 1800, ", 0), 0u) << display.info;
    window.Drag(Mark::End, 1200);
    EXPECT_EQ(end, 1721);
    EXPECT_EQ(display.info, "The end stays 720 lines (2:00) after the start.");
    window.Drag(Mark::Start, 1500);
    EXPECT_EQ(start, 1001);
    EXPECT_EQ(display.info, "The start stays 720 lines (2:00) before the end.");
}

// Gaps are drawn where they fall and flagged lines and noise tinted apart from fill, in the
// whole picture; the time under the pointer after a gap is the line's own.
TEST(QuickLookWindow, ShowsGapsAndFlaggedLines)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 1000;
    made.gapAfter = 500;
    made.gapLines = 300;
    made.doNotUse = {200, 201, 202, 203, 204, 205, 206, 207};
    for (std::int32_t line = 800; line < 830; ++line)
        made.noisy.push_back(line);
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    ShownPictures display;
    QuickLookWindow window(display);
    window.SetArea(256, 1000);
    ShowPass(window, folder.Path(), "pass.hrp");
    ASSERT_TRUE(display.Settle(window));
    const QuickLookImage& picture = display.pictures.back();
    ASSERT_EQ(picture.rows, 1000);
    EXPECT_EQ(Pixel(picture, 10, 500), Colour(kGapColour));
    const auto flagged = Pixel(picture, 10, 203);
    EXPECT_GT(flagged[0], flagged[1]);
    EXPECT_GT(flagged[0], flagged[2]);
    EXPECT_NE(flagged, Colour(kFillColour));
    // Noise is violet.
    const auto noise = Pixel(picture, 10, 815);
    EXPECT_GT(noise[2], noise[1]);
    EXPECT_GT(noise[0], noise[1]);
    EXPECT_GT(noise[2], flagged[2]);

    window.Hover(10, 600);
    // Line 601 was scanned 300 lines (50 s) later than its number says.
    EXPECT_EQ(display.info.rfind("Line 601, 2:30, ", 0), 0u) << display.info;
}

// The quick look opens beside the main window and never off the screen, on the screens users have:
// narrowed where neither side has room for its width, overlapping only where even its least width
// does not fit.
TEST(QuickLookWindow, OpensBesideTheMainWindowOnTheScreen)
{
    struct Case {
        const char* what;
        ScreenBox main;
        ScreenBox workArea;
        ScreenBox expected;
    };
    const int width = 560;
    const int height = 640;
    for (const Case& c :
         {Case{
              "room on the right", {100, 100, 710, 580}, {0, 0, 1920, 1040}, {718, 100, 1278, 740}},
          Case{"1366 wide: to the left",
               {700, 50, 1310, 530},
               {0, 0, 1366, 728},
               {132, 50, 692, 690}},
          Case{"1280 wide, main in the middle: narrowed to the wider side's room",
               {300, 200, 910, 680},
               {0, 0, 1280, 984},
               {918, 200, 1280, 840}},
          Case{"1280 wide, main at its designed place: narrowed, on the left",
               {337, 150, 947, 630},
               {0, 0, 1280, 1024},
               {0, 150, 329, 790}},
          Case{"no room for the least width either: overlapping, on the screen",
               {100, 100, 710, 580},
               {0, 0, 1000, 800},
               {440, 100, 1000, 740}},
          Case{"low on the screen: raised to fit",
               {100, 500, 710, 980},
               {0, 0, 1920, 1040},
               {718, 400, 1278, 1040}},
          Case{"a second screen to the left",
               {-1500, 0, -890, 480},
               {-1920, 0, 0, 1080},
               {-882, 0, -322, 640}},
          Case{"a screen smaller than the window",
               {0, 0, 610, 480},
               {0, 0, 500, 600},
               {0, 0, 560, 640}}}) {
        const ScreenBox got = BesideWindow(c.main, width, height, c.workArea, 320);
        EXPECT_EQ(std::tuple(got.left, got.top, got.right, got.bottom),
                  std::tuple(c.expected.left, c.expected.top, c.expected.right, c.expected.bottom))
            << c.what;
    }
}

// The lines' facts read in the background hold back while a picture is decoded, and then go on.
TEST(QuickLookWindow, LineFactsWaitForAPictureBeingDecoded)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 1000;
    made.picture = false;
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    const PassDescription pass = DescribePass(folder.Path(), "pass.hrp", Depth::Layout);

    ShownPictures display;
    std::optional<PassDescription> read;
    LineFactsReader reader([&](std::function<void()> task) { display.Post(std::move(task)); },
                           [&](const PassDescription& facts) { read = facts; });
    const auto deliveredWithin = [&](std::chrono::milliseconds wait) {
        return display.RunUntil([&] { return read.has_value(); }, wait);
    };

    std::optional<PictureDecoding> decoding(std::in_place);
    reader.Start(pass, {});
    EXPECT_FALSE(deliveredWithin(std::chrono::milliseconds(300)));
    decoding.reset();
    ASSERT_TRUE(deliveredWithin(std::chrono::seconds(10)));
    EXPECT_TRUE(read->times.Known());
}

} // namespace
} // namespace orbanex
