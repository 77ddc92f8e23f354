// The range bars' rules, the number fields, and the Crop command with its progress and cancel.
#include "elementsets.h"
#include "passfile/passtimes.h"
#include "passfiles.h"
#include "places/passplaces.h"
#include "scratchfolder.h"
#include "settings/regionfile.h"
#include "shore.h"
#include "stationnoise.h"
#include "syntheticpass.h"
#include "window/errortext.h"
#include "window/trimrules.h"
#include "windowfixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

using Bar = MainView::Bar;
using Field = MainView::Field;
constexpr std::int64_t kRecord = 15872;

// Starts a window with a kind-1 pass file of `records` records selected.
std::string StartWithPass(test::WindowFixture& fixture, std::int64_t records,
                          const char* name = "noaa18.hrp")
{
    const std::string bytes = test::MakePassFile(kRecord, records);
    // The file is written before Start(), because Select() looks among the names already shown and
    // does not read the folder again.
    test::WriteWholeFile(fixture.StartFolder() + name, bytes);
    fixture.Start();
    // A name that is not listed throws, since gtest's ASSERT macros need a function returning
    // void; the test then ends before it acts on a window with nothing selected.
    if (!fixture.Select(name))
        throw std::runtime_error("not listed");
    return bytes;
}

// A start closer than 720 lines to the end is pulled back to end - 720 and then held at 1 or
// above: 4321 - 720 = 3601, while 500 - 720 = -220 becomes 1. A gap of exactly 720 is left alone.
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

// The end is pushed on to start + 720 and then capped at the line count, so the cap wins over the
// gap: 1 + 720 = 721 in a long file, but 500 in one of 500 lines. With no lines at all the end is
// 0.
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

// The last character decides: a dot, an exclamation mark or a space leaves the message as it is.
// The empty message has no last character and must stay empty, not become a lone dot.
TEST(ErrorBox, AddsADotWhereNeeded)
{
    for (const auto& [message, shown] : std::vector<std::pair<const char*, const char*>>{
             {"File not found", "File not found."},
             {"Done.", "Done."},
             {"'' is not a valid integer value", "'' is not a valid integer value."},
             {"'12x' is not a valid integer value!", "'12x' is not a valid integer value!"},
             {"odd ", "odd "},
             {"", ""}})
        EXPECT_EQ(ErrorBoxText(message), shown) << message;
}

TEST(RangeBars, KeepTheGapAndShowLinesAndTimes)
{
    test::WindowFixture fixture;
    StartWithPass(fixture, 4322);
    test::FakeView& view = fixture.view;

    // The bar being moved is the one that gives way; the end stays at 4321. The start settles on
    // 4321 - 720 = 3601, and 3601 / 6 is 600 whole seconds.
    fixture.MoveBar(Bar::Start, 4000);
    EXPECT_EQ(view.bars[Bar::Start].position, 3601);
    EXPECT_EQ(view.bars[Bar::End].position, 4321);
    EXPECT_EQ(view.fields[Field::StartLine], "3601");
    EXPECT_EQ(view.fields[Field::StartTime], "10:00");

    // The start has to go back first: with it still at 3601, the end would be pushed to 3601 + 720
    // = 4321. From 1 the end settles on 721, which is 120 s.
    fixture.MoveBar(Bar::Start, 1);
    fixture.MoveBar(Bar::End, 300);
    EXPECT_EQ(view.bars[Bar::End].position, 721);
    EXPECT_EQ(view.bars[Bar::Start].position, 1);
    EXPECT_EQ(view.fields[Field::EndLine], "721");
    EXPECT_EQ(view.fields[Field::EndTime], "2:00");

    // The end moves first here, for with the end still at 721 a start of 1200 would be pulled back
    // to 1.
    fixture.MoveBar(Bar::End, 3000);
    fixture.MoveBar(Bar::Start, 1200);
    EXPECT_EQ(view.fields[Field::StartTime], "3:20");
    EXPECT_EQ(view.fields[Field::EndTime], "8:20");
    // The state holds the settled lines and their whole seconds as numbers: 1200 / 6 = 200 and
    // 3000 / 6 = 500, the 3:20 and 8:20 of the fields.
    const TrimState& state = fixture.Window().State();
    EXPECT_EQ(state.StartLine, 1200);
    EXPECT_EQ(state.EndLine, 3000);
    EXPECT_EQ(state.StartSeconds, 200);
    EXPECT_EQ(state.EndSeconds, 500);
}

TEST(RangeBars, AShortFileIsAlwaysTakenWhole)
{
    test::WindowFixture fixture;
    StartWithPass(fixture, 501);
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
    // MoveBar() stores 50 in the fake bar before it tells the window, so a position of 10
    // afterwards means that the window itself put the bar back. The fields show what the rules
    // give without lines, 1 and 0, and not the bars' position.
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

TEST(CropCommand, WritesTheRangeAndResets)
{
    test::WindowFixture fixture;
    // The name in capitals checks that the crop's name keeps the case of both the stem and the
    // extension.
    const std::string source = StartWithPass(fixture, 4322, "NOAA18.HRP");
    fixture.MoveBar(Bar::Start, 1200);
    fixture.MoveBar(Bar::End, 3000);
    // The fake view calls this inside CropClick(), just before the work. The cropping state has to
    // be looked at here, since it is off again when CropClick() returns.
    fixture.view.duringWork = [&fixture] { EXPECT_TRUE(fixture.view.cropping); };

    fixture.Window().CropClick();

    EXPECT_EQ(fixture.view.errors, std::vector<std::string>{});
    EXPECT_TRUE(test::ReadWholeFile(fixture.StartFolder() + "NOAA18-1200-3000-crop.HRP") ==
                test::RecordsOf(source, kRecord, 0, 1) +
                    test::RecordsOf(source, kRecord, 1200, 3000));
    // A finished crop leaves Crop disabled, unlike a failed or cancelled one, which can be started
    // again at once.
    EXPECT_FALSE(fixture.view.cropEnabled);
    EXPECT_FALSE(fixture.view.cropping);
    EXPECT_EQ(fixture.view.progress, 0);
    // The fake view ticks once, after the work is done, so 100 is the only step seen before the
    // bar is reset to 0.
    EXPECT_EQ(fixture.view.progressShown, (std::vector<int>{100, 0}));
}

// The time fields' hints give the UTC time of their line once the lines' times are read, on a
// thread of their own; they go with the pass. The crop keeps the archive header and exactly the
// chosen lines.
TEST(CropCommand, TimeHintsAndCropOfAnArchivedPass)
{
    test::WindowFixture fixture;
    test::SyntheticPass made;
    made.lines = 2000;
    made.archiveHeader = true;
    const std::string bytes = test::MakeLevel1bPass(made);
    test::WriteWholeFile(fixture.StartFolder() + "pass.hrp", bytes);
    test::WriteWholeFile(fixture.StartFolder() + "plain.hrp", test::MakePassFile(kRecord, 2001));
    fixture.Start();
    ASSERT_TRUE(fixture.Select("pass.hrp"));
    fixture.MoveBar(Bar::Start, 7);
    fixture.MoveBar(Bar::End, 1000);
    EXPECT_EQ(fixture.view.fields[Field::StartTime], "0:01");
    // The field's text changes with the bar, but the hints arrive through posted tasks, which run
    // only when the test runs them.
    ASSERT_TRUE(
        fixture.RunPostedUntil([&] { return !fixture.view.hints[Field::EndTime].empty(); }));
    EXPECT_EQ(fixture.view.hints[Field::StartTime], "2012-06-24T12:00:01.000Z");
    EXPECT_EQ(fixture.view.hints[Field::EndTime], "2012-06-24T12:02:46.500Z");

    fixture.Window().CropClick();
    EXPECT_EQ(fixture.view.errors, std::vector<std::string>{});
    const std::size_t header = 512 + kRecord;
    EXPECT_TRUE(test::ReadWholeFile(fixture.StartFolder() + "pass-7-1000-crop.hrp") ==
                bytes.substr(0, header) + bytes.substr(header + 6 * kRecord, 993 * kRecord));

    // No posted task runs after this selection, so the old pass's hints must be cleared by the
    // selection itself.
    ASSERT_TRUE(fixture.Select("plain.hrp"));
    EXPECT_EQ(fixture.view.hints[Field::StartTime], "");
    EXPECT_EQ(fixture.view.hints[Field::EndTime], "");
}

TEST(CropCommand, AFailedCropCanBeTriedAgain)
{
    test::WindowFixture fixture;
    StartWithPass(fixture, 4322);
    // A folder stands where the crop would go.
    const std::string output = fixture.StartFolder() + "noaa18-1-4321-crop.hrp";
    // The crop cannot be written over a folder, which makes it fail without touching the pass.
    std::filesystem::create_directory(output);
    fixture.Window().CropClick();
    ASSERT_EQ(fixture.view.errors.size(), 1u);
    // Crop stays enabled for another try, and tidying up after the failure must not take away what
    // already stood at the output's name.
    EXPECT_TRUE(fixture.view.cropEnabled);
    EXPECT_TRUE(std::filesystem::is_directory(output));

    // The folder is empty, so a plain remove is enough. The bars have not moved, and the second
    // try goes to the same name.
    std::filesystem::remove(output);
    fixture.Window().CropClick();
    // The fake view keeps its errors from one command to the next, so a count still at 1 means the
    // second crop added none.
    EXPECT_EQ(fixture.view.errors.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(output), 4321u * kRecord);
}

// A pass replaced or changed between its selection and Crop (a station writing the next pass
// under the same name) is not cropped with the layout read at the selection: the window says so
// and Crop waits for the pass to be selected again.
TEST(CropCommand, APassChangedSinceItWasSelectedIsNotCropped)
{
    const std::string changed =
        "noaa18.hrp has changed since it was selected; select it again to crop it.";
    // The two cases need different evidence. A replaced pass has the same size as before, so a
    // check of the size alone would miss it; a shortened one is the same file with fewer records.
    for (const bool replaced : {false, true}) {
        test::WindowFixture fixture;
        StartWithPass(fixture, 4322);
        const std::string path = fixture.StartFolder() + "noaa18.hrp";
        if (replaced) {
            // The next pass, of the same size, written beside it and moved over it.
            test::WriteWholeFile(path + ".part", test::MakePassFile(kRecord, 4322));
            // Moving the new pass into place leaves no .part file behind, which the folder counts
            // below rely on.
            std::filesystem::rename(path + ".part", path);
        } else {
            // 3000 records leave 2999 lines, while the range taken at the selection still ends at
            // 4321.
            test::ResizeFile(path, 3000 * kRecord);
        }
        fixture.Window().CropClick();
        EXPECT_EQ(fixture.view.errors, std::vector<std::string>{changed}) << replaced;
        // Unlike after a failed write, Crop is switched off, since another try with the old layout
        // could not do better.
        EXPECT_FALSE(fixture.view.cropEnabled) << replaced;
        EXPECT_FALSE(fixture.view.cropping) << replaced;
        // Two files, the pass and the settings: no output was left behind. After the pass is
        // selected again the crop becomes the third.
        EXPECT_EQ(test::FolderContents(fixture.StartFolder()).size(), 2u) << replaced;

        ASSERT_TRUE(fixture.Select("noaa18.hrp"));
        EXPECT_TRUE(fixture.view.cropEnabled) << replaced;
        fixture.Window().CropClick();
        EXPECT_EQ(fixture.view.errors.size(), 1u) << replaced;
        EXPECT_EQ(test::FolderContents(fixture.StartFolder()).size(), 3u) << replaced;
    }
}

TEST(CropCommand, EscapeCancelsACropAndLeavesNothing)
{
    test::WindowFixture fixture;
    StartWithPass(fixture, 4322);
    // Esc comes with the progress bar part of the way.
    fixture.view.duringWork = [&fixture] {
        // 40 is shown first so that the later check for 0 proves a reset and not just the bar's
        // initial value. The cancel comes before the work starts, so a crop that cleared the
        // request on beginning its work would miss it.
        fixture.view.ShowProgress(40);
        fixture.Window().CancelCrop();
    };
    fixture.Window().CropClick();
    // A cancel is the user's wish and is not reported as an error. It also leaves the window open
    // and Crop enabled.
    EXPECT_EQ(fixture.view.errors, std::vector<std::string>{});
    EXPECT_EQ(fixture.view.progress, 0);
    EXPECT_EQ(test::FolderContents(fixture.StartFolder()).size(), 2u); // pass, settings
    EXPECT_TRUE(fixture.view.cropEnabled);
    EXPECT_FALSE(fixture.view.cropping);
    EXPECT_FALSE(fixture.view.closed);
}

TEST(CropCommand, ClosingTheWindowCancelsACropThenCloses)
{
    test::WindowFixture fixture;
    StartWithPass(fixture, 4322);
    // While a crop runs, CloseQuery() refuses to close and cancels the crop instead. The window
    // then closes itself through the view when the crop has ended, and a later query is allowed.
    fixture.view.duringWork = [&fixture] { EXPECT_FALSE(fixture.Window().CloseQuery()); };
    fixture.Window().CropClick();
    EXPECT_EQ(test::FolderContents(fixture.StartFolder()).size(), 2u);
    EXPECT_TRUE(fixture.view.closed);
    EXPECT_TRUE(fixture.Window().CloseQuery());
}

// View > Select Clean Part puts the bars on the clean part, once the lines are read when it is
// asked before; the bars' rules hold; a pass whose lines get no verdict says so, as a notice.
TEST(SelectCleanPart, PutsTheBarsOnTheCleanPart)
{
    test::WindowFixture fixture;
    test::SyntheticPass made;
    made.lines = 2000;
    // Every ninth line within the noise is left clean, so the part must not begin at a lone good
    // line such as 9. The first lasting clean stretch starts at 101.
    for (std::int32_t line = 1; line <= 100; ++line)
        if (line % 9 != 0)
            made.noisy.push_back(line);
    for (std::int32_t line = 1901; line <= 2000; ++line)
        made.noisy.push_back(line);
    test::WriteWholeFile(fixture.StartFolder() + "pass.hrp", test::MakeLevel1bPass(made));
    made.noisy.clear();
    for (std::int32_t line = 1; line <= 2000; ++line)
        if (line < 801 || line > 1200)
            made.noisy.push_back(line);
    test::WriteWholeFile(fixture.StartFolder() + "short.hrp", test::MakeLevel1bPass(made));
    test::WriteWholeFile(fixture.StartFolder() + "plain.hrp", test::MakePassFile(kRecord, 2000));
    made.noisy.clear();
    for (std::int32_t line = 1; line <= 2000; ++line)
        if (line < 801 || line > 1100)
            made.noisy.push_back(line);
    test::WriteWholeFile(fixture.StartFolder() + "tooshort.hrp", test::MakeLevel1bPass(made));
    test::SyntheticPass clean;
    clean.lines = 3000;
    clean.picture = false;
    test::StationNoise noise;
    noise.risingLines = 300;
    noise.settingLines = 400;
    noise.blemishEvery = 400;
    // A run of noise inside the signal, which must not split the clean part in two.
    noise.noiseRuns = {{1500, 30}};
    const test::NoisyPass station = test::WithStationNoise(clean, noise);
    test::WriteWholeFile(fixture.StartFolder() + "station.hpt", test::MakeFramePass(station.pass));
    fixture.Start();
    // Nothing selected: nothing to do, and it says so.
    fixture.Window().SelectCleanPartClick();
    EXPECT_EQ(fixture.view.notices,
              std::vector<std::string>{"No clean part: no pass file is selected."});

    ASSERT_TRUE(fixture.Select("pass.hrp"));
    fixture.Window().SelectCleanPartClick();
    ASSERT_TRUE(
        fixture.RunPostedUntil([&] { return fixture.view.bars[Bar::Start].position == 101; }));
    // The end bar stands on the first noisy line after the clean part, because a crop leaves its
    // end line out.
    EXPECT_EQ(fixture.view.bars[Bar::End].position, 1901);
    EXPECT_EQ(fixture.view.fields[Field::EndLine], "1901");

    // 400 clean lines: the end keeps its 720 lines from the start.
    ASSERT_TRUE(fixture.Select("short.hrp"));
    fixture.Window().SelectCleanPartClick();
    // The clean part would end at 1201, only 400 lines on, so the end is pushed to 801 + 720 =
    // 1521.
    ASSERT_TRUE(
        fixture.RunPostedUntil([&] { return fixture.view.bars[Bar::Start].position == 801; }));
    EXPECT_EQ(fixture.view.bars[Bar::End].position, 1521);

    ASSERT_TRUE(fixture.Select("plain.hrp"));
    fixture.Window().SelectCleanPartClick();
    // Notices pile up over the whole test, so the new one is awaited by its count; the last text
    // alone could be an earlier one.
    ASSERT_TRUE(fixture.RunPostedUntil([&] { return fixture.view.notices.size() == 2; }));
    EXPECT_EQ(fixture.view.notices.back(),
              "No clean part: Orbanex cannot judge the lines of this kind of file.");
    // The selection took the start back from 801 to 1, and a pass that cannot be judged leaves it
    // there.
    EXPECT_EQ(fixture.view.bars[Bar::Start].position, 1);

    ASSERT_TRUE(fixture.Select("tooshort.hrp"));
    fixture.Window().SelectCleanPartClick();
    ASSERT_TRUE(fixture.RunPostedUntil([&] { return fixture.view.notices.size() == 3; }));
    EXPECT_EQ(fixture.view.notices.back(),
              "No clean part: less than a minute of this pass is clear of noise.");
    EXPECT_EQ(fixture.view.errors, std::vector<std::string>{});

    // A pass as a station records it: the bars go to the signal's edges, over the dropout.
    ASSERT_TRUE(fixture.Select("station.hpt"));
    fixture.Window().SelectCleanPartClick();
    // The start is at 1 after a selection, so its first move ends the wait. The edges may then
    // differ by two lines from where the signal was made to begin and end.
    ASSERT_TRUE(fixture.RunPostedUntil([&] { return fixture.view.bars[Bar::Start].position > 1; }));
    EXPECT_NEAR(fixture.view.bars[Bar::Start].position, station.signalStart, 2);
    EXPECT_NEAR(fixture.view.bars[Bar::End].position, station.signalEnd, 2);
}

// View > Select Region asks for a region, shown with the last one, and puts the bars on the
// lines whose scans cross it under the bars' rules, as orbanex-crop --region finds them on the
// same noisy pass; the region is kept for the next run and marked on the quick look. What is no
// region, a region the pass misses and a pass without places say so and keep the bars.
TEST(SelectRegion, PutsTheBarsOnTheLinesOverTheRegion)
{
    test::SyntheticPass clean;
    clean.lines = 3600;
    clean.picture = false;
    clean.places = true;
    clean.orbit = test::kNoaa16SameDay;
    clean.startMs = test::kSouthOverEurope;
    test::StationNoise noise;
    noise.risingLines = 120;
    noise.settingLines = 90;
    noise.blemishEvery = 150;
    const test::SyntheticPass made = test::WithStationNoise(clean, noise).pass;
    const std::string box = "50,-10,60,20";
    const Region region = Region::Box(50, -10, 60, 20);
    std::optional<LineRange> crossing;
    {
        test::WindowFixture fixture;
        test::WriteWholeFile(fixture.StartFolder() + "europe.l1b", test::MakeLevel1bPass(made));
        test::WriteWholeFile(fixture.StartFolder() + "plain.hrp",
                             test::MakePassFile(kRecord, 2000));
        fixture.Start();
        fixture.Window().SelectRegionClick();
        EXPECT_EQ(fixture.view.notices,
                  std::vector<std::string>{"No region: no pass file is selected."});
        // With no pass selected the dialog is not opened at all.
        EXPECT_TRUE(fixture.view.regionsAsked.empty());

        ASSERT_TRUE(fixture.Select("europe.l1b"));
        fixture.Window().QuickLookClick();
        // The expected lines are worked out from the same file without the window, so the test
        // needs no line numbers of its own.
        PassDescription read = DescribePass(fixture.StartFolder(), "europe.l1b", Depth::Layout);
        ReadLineFactsAndPlaces(read, {}, &region);
        // Both the track and its crossing are optional. ASSERT ends the test here before either is
        // read while empty.
        ASSERT_TRUE(PlacesOf(read).track && PlacesOf(read).track->crossing);
        crossing = PlacesOf(read).track->crossing;
        // With more than 720 lines between them the gap rule has nothing to change, and the bars
        // must match the crossing exactly.
        ASSERT_GT(crossing->end - crossing->start, 720);
        // The spaces around the numbers must be accepted, and they do not reach the text kept in
        // the region file.
        fixture.view.regionAnswers = {MainView::RegionTexts{" 50", "-10 ", "60", "20"}};
        fixture.Window().SelectRegionClick();
        ASSERT_EQ(fixture.view.regionsAsked.size(), 1u);
        EXPECT_EQ(fixture.view.regionsAsked[0].south, "");
        EXPECT_EQ(fixture.view.bars[Bar::Start].position, crossing->start);
        EXPECT_EQ(fixture.view.bars[Bar::End].position, crossing->end);
        EXPECT_TRUE(fixture.view.quickLookRegion);
        EXPECT_EQ(test::ReadWholeFile(fixture.StartFolder() + kRegionFileName), box + "\r\n");

        // A region narrower than the bars may be apart widens the range past its end.
        const Region narrow = Region::Box(55, 5, 55.2, 6);
        PassDescription narrowRead =
            DescribePass(fixture.StartFolder(), "europe.l1b", Depth::Layout);
        ReadLineFactsAndPlaces(narrowRead, {}, &narrow);
        ASSERT_TRUE(PlacesOf(narrowRead).track && PlacesOf(narrowRead).track->crossing);
        const LineRange few = *PlacesOf(narrowRead).track->crossing;
        // Fewer than 720 lines, so the rule must act: the start stays on the crossing and the end
        // goes to 720 lines after it.
        ASSERT_LT(few.end - few.start, 720);
        fixture.view.regionAnswers = {MainView::RegionTexts{"55", "5", "55.2", "6"}};
        fixture.Window().SelectRegionClick();
        EXPECT_EQ(fixture.view.bars[Bar::Start].position, few.start);
        EXPECT_EQ(fixture.view.bars[Bar::End].position, few.start + 720);
        // The wide region is taken again so that the bars stand at its crossing, the position
        // which the refused regions below must leave alone.
        fixture.view.regionAnswers = {MainView::RegionTexts{"50", "-10", "60", "20"}};
        fixture.Window().SelectRegionClick();

        // Nothing the user gives that is no region, nor one the pass misses, moves the bars.
        const struct {
            MainView::RegionTexts texts;
            std::string notice;
        } refused[] = {
            {{"fifty", "-10", "60", "20"}, "No region: the south is not a number of degrees."},
            {{"50", "-10", "", "20"}, "No region: the north is not a number of degrees."},
            {{"60", "-10", "50", "20"}, "No region: south must be below north."},
            {{"50", "20", "60", "20"}, "No region: west and east must differ."},
            {{"50", "-10", "95", "20"},
             "No region: latitudes lie within 90 degrees of the equator and longitudes within "
             "180 of Greenwich."},
            {{"-40", "100", "-30", "120"}, "No region: no scan of this pass crosses the region."},
        };
        for (const auto& c : refused) {
            fixture.view.regionAnswers = {c.texts};
            fixture.Window().SelectRegionClick();
            // Each case's notice differs from the one before it, so the last notice cannot pass by
            // being left over.
            EXPECT_EQ(fixture.view.notices.back(), c.notice);
            EXPECT_EQ(fixture.view.bars[Bar::Start].position, crossing->start) << c.notice;
        }
        // Cancelled: nothing changes, and the region kept is the last one taken.
        fixture.view.regionAnswers = {std::nullopt};
        const std::size_t notices = fixture.view.notices.size();
        fixture.Window().SelectRegionClick();
        EXPECT_EQ(fixture.view.notices.size(), notices);
        // The region of the last refused case is well formed and only missed by this pass, so it
        // still counts as the last one taken and is what the dialog shows next.
        EXPECT_EQ(fixture.view.regionsAsked.back().south, "-40");

        ASSERT_TRUE(fixture.Select("plain.hrp"));
        fixture.view.regionAnswers = {MainView::RegionTexts{"50", "-10", "60", "20"}};
        fixture.Window().SelectRegionClick();
        EXPECT_EQ(fixture.view.notices.back(), "No region: the records carry no earth location.");
        test::WriteWholeFile(fixture.StartFolder() + kRegionFileName, box + "\r\n");
    }
    // The next run shows the region kept.
    test::WindowFixture again;
    test::WriteWholeFile(again.StartFolder() + "europe.l1b", test::MakeLevel1bPass(made));
    // This fixture has a folder of its own, so the kept region is put there by hand before the
    // window starts.
    test::WriteWholeFile(again.StartFolder() + kRegionFileName, box + "\r\n");
    again.Start();
    ASSERT_TRUE(again.Select("europe.l1b"));
    again.Window().SelectRegionClick();
    ASSERT_EQ(again.view.regionsAsked.size(), 1u);
    const MainView::RegionTexts shown = again.view.regionsAsked[0];
    // Joined in the file's order, south, west, north, east, the dialog's four texts must give back
    // the kept line unchanged.
    EXPECT_EQ(shown.south + "," + shown.west + "," + shown.north + "," + shown.east, box);
}

} // namespace
} // namespace orbanex
