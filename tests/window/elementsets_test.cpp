// Passes whose records carry no places, placed in the window from their spacecraft's orbit.
#include "elementsets.h"
#include "orbit/avhrrscan.h"
#include "orbit/elementfile.h"
#include "passfiles.h"
#include "picture/quicklook.h"
#include "places/orbitplaces.h"
#include "places/passplaces.h"
#include "scratchfolder.h"
#include "settings/elementsetsfile.h"
#include "shore.h"
#include "shownpictures.h"
#include "syntheticpass.h"
#include "window/elementsets.h"
#include "window/errortext.h"
#include "windowfixture.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

using Bar = MainView::Bar;

// NOAA-16's sets of 2000 to 2014, a day apart, as Debian's pygac ships them; the Windows build
// has no such file, and takes the one of those sets its passes were made from.
std::string RealElementSets(const test::ScratchFolder& folder)
{
#ifdef _WIN32
    test::WriteWholeFile(folder / "noaa16.txt", test::kNoaa16SameDay);
    return folder / "noaa16.txt";
#else
    static_cast<void>(folder);
    return "/usr/share/pygac/gapfilled_tles/TLE_noaa16.txt";
#endif
}

// The coasts over a picture, drawn a pixel wide in `colour`, as a front end draws them.
test::RgbPicture WithCoastsDrawn(const QuickLookImage& image, const PictureOverlay& overlay)
{
    test::RgbPicture picture{image.columns, image.rows,
                             std::string(image.rgb.begin(), image.rgb.end())};
    const double xScale = static_cast<double>(image.columns) / overlay.columns;
    const double yScale = static_cast<double>(image.rows) / static_cast<double>(overlay.rows);
    const auto paint = [&](double x, double y) {
        const int column = static_cast<int>(std::floor(x * xScale));
        const int row = static_cast<int>(std::floor(y * yScale));
        if (column < 0 || row < 0 || column >= picture.width || row >= picture.height)
            return;
        const auto at = (static_cast<std::size_t>(row) * picture.width + column) * 3;
        for (int k = 0; k < 3; ++k)
            picture.rgb[at + k] = static_cast<char>(kCoastColour[k]);
    };
    for (const PictureLine& line : overlay.coasts)
        for (std::size_t i = 1; i < line.size(); ++i) {
            const PicturePoint a = line[i - 1];
            const PicturePoint b = line[i];
            const int steps = 1 + static_cast<int>(4 * std::hypot(b.x - a.x, b.y - a.y));
            for (int s = 0; s <= steps; ++s)
                paint(a.x + (b.x - a.x) * s / steps, a.y + (b.y - a.y) * s / steps);
        }
    return picture;
}

test::RgbPicture Plain(const QuickLookImage& image)
{
    return {image.columns, image.rows, std::string(image.rgb.begin(), image.rgb.end())};
}

struct ShoreCase {
    const char* name;
    std::int64_t startMs;
    bool northUp;
};

void PrintTo(const ShoreCase& c, std::ostream* out)
{
    *out << c.name;
}

class HrptQuickLook : public testing::TestWithParam<ShoreCase> {};

// A noisy HRPT pass over Europe, placed by real element sets, has its coasts on the shore its own
// pixels show, within 2 pixels, names the element set and the place under the pointer, and turns
// north up by the way its orbit took it.
TEST_P(HrptQuickLook, CoastsLieOnTheShoreThePixelsShow)
{
    const ShoreCase& c = GetParam();
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "n16_20120624.hpt",
                         test::MakeFramePass(test::LandAndSeaPass(c.startMs)));
    ElementSetsChoice elementSets;
    elementSets.Choose(folder.Path(), RealElementSets(folder));
    PassDescription placed = DescribePass(folder.Path(), "n16_20120624.hpt", Depth::Layout);
    ReadLineFactsAndPlacesBy(elementSets, placed, {});
    ASSERT_TRUE(PlacesOf(placed).track) << PlacesOf(placed).noTrack;

    test::ShownPictures display;
    QuickLookWindow window(display);
    window.SetArea(600, 500);
    window.SetNorthUp(c.northUp);
    window.ShowPass(DescribePass(folder.Path(), "n16_20120624.hpt", Depth::Layout));
    // Which way the pass went is known once its places are.
    EXPECT_FALSE(display.northUpOffered);
    window.TakeLineFacts(placed);
    EXPECT_TRUE(display.northUpOffered);
    ASSERT_TRUE(display.Settle(window));
    const QuickLookImage& image = display.pictures.back();
    EXPECT_EQ(image.turned, c.northUp);
    EXPECT_EQ(display.info.substr(0, 69),
              "Coasts by the element set of NOAA-16 (catalogue number 26536) of 2012");
    EXPECT_NE(display.info.find("days from the pass, in " + elementSets.Chosen() + "."),
              std::string::npos)
        << display.info;

    const test::ShoreMatch match = test::MatchCoastsToShore(
        Plain(image), WithCoastsDrawn(image, display.overlays.back()), kCoastColour, 2);
    ASSERT_GT(match.shorePixels, 1000u);
    ASSERT_GT(match.coastPixels, 1000u);
    // An island or a lake narrower than a pixel of a picture six lines a row shows where a pixel
    // happened to look at it, or not at all.
    EXPECT_GE(match.coastOnShore, 0.99);
    EXPECT_GE(match.shoreUnderCoast, 0.99);

    // The place under the pointer is where the AVHRR looked, by the set that placed the pass.
    const int row = 250;
    const int column = 150;
    window.Hover(column, row);
    const std::int32_t line = window.Marks().LineAt(row);
    const ElementSet& set = PlacesOf(placed).orbit->elements;
    const double pixel =
        c.northUp ? (600 - 1 - column) * 2048.0 / 600 + 1 : column * 2048.0 / 600 + 1;
    const AvhrrScan scan(set, {pixel});
    GroundPoint looked;
    ASSERT_TRUE(scan.Trace(static_cast<double>(placed.times.Of(line)), {&looked, 1}));
    // Within a picture's pixel, some kilometres across: the swath is read every few rows.
    double latitude = 0;
    double longitude = 0;
    const std::size_t at = display.info.rfind(", ", display.info.find(" N "));
    ASSERT_EQ(std::sscanf(display.info.c_str() + at, ", %lf N %lf E", &latitude, &longitude), 2)
        << display.info;
    EXPECT_NEAR(latitude, looked.latitude, 0.03) << display.info;
    EXPECT_NEAR(longitude, looked.longitude, 0.03) << display.info;
}

INSTANTIATE_TEST_SUITE_P(
    Passes, HrptQuickLook,
    testing::Values(ShoreCase{"SouthOverEurope", test::kSouthOverEurope, false},
                    ShoreCase{"NorthUpOverEurope", test::kNorthOverEurope, true}));

// A short NOAA-16 pass of HRPT frames, its lines' times on 2012-06-24 from 12:00 UTC (or `days`
// later), noise at either end.
std::string FramesOfNoaa16(double days = 0)
{
    test::SyntheticPass made;
    made.lines = 600;
    made.picture = false;
    made.frameAddress = test::kNoaa16Address;
    made.startMs += static_cast<std::int64_t>(days * 86'400'000);
    made.noisy = {1, 2, 3, 598, 599, 600};
    return test::MakeFramePass(made);
}

// View > Element Sets... asks for the file in the system's dialog, keeps the choice beside the
// settings and places the selected pass by it at once; Select Region then keeps the lines that
// orbanex-crop --tle --region keeps, and the next run has the same choice. The kept file's offsets
// place the pass as --clock-offset does.
TEST(ElementSets, ChosenOnceThenKeptAndUsedAsTheCommandLineUsesThem)
{
    test::ScratchFolder data;
    test::WriteWholeFile(data / "n16_20120624.hpt",
                         test::MakeFramePass(test::LandAndSeaPass(test::kSouthOverEurope)));
    const std::string sets = RealElementSets(data);
    const Region region = Region::Box(50, -10, 60, 20);
    OrbitSource given{std::make_shared<const ElementFile>(test::ReadWholeFile(sets)), {}, {}, {}};
    PassDescription byCommand = DescribePass(data.Path(), "n16_20120624.hpt", Depth::Layout);
    ReadLineFactsAndPlaces(byCommand, {}, &region, &given);
    ASSERT_TRUE(PlacesOf(byCommand).track && PlacesOf(byCommand).track->crossing);
    const LineRange crossing = *PlacesOf(byCommand).track->crossing;

    {
        test::WindowFixture fixture;
        fixture.Start();
        fixture.Window().Dir001Change(data.Path());
        ASSERT_TRUE(fixture.Select("n16_20120624.hpt"));
        fixture.Window().QuickLookClick();
        ASSERT_TRUE(fixture.RunPostedUntil(
            [&] { return fixture.view.quickLookFacts == "n16_20120624.hpt"; }));
        EXPECT_FALSE(PlacesOf(fixture.view.quickLookFactsPass).track);

        // Cancelled, nothing is kept.
        fixture.Window().ElementSetsClick();
        EXPECT_FALSE(std::filesystem::exists(fixture.StartFolder() + kElementSetsFileName));
        // The dialog opened in the folder shown.
        EXPECT_EQ(fixture.view.elementSetsAsked.back(), data.Path());

        fixture.view.quickLookFacts.clear();
        fixture.view.elementSetsAnswers = {sets};
        fixture.Window().ElementSetsClick();
        EXPECT_EQ(test::ReadWholeFile(fixture.StartFolder() + kElementSetsFileName), sets + "\r\n");
        ASSERT_TRUE(fixture.RunPostedUntil(
            [&] { return fixture.view.quickLookFacts == "n16_20120624.hpt"; }));
        const PassPlaces& placed = PlacesOf(fixture.view.quickLookFactsPass);
        ASSERT_TRUE(placed.track) << placed.noTrack;
        EXPECT_EQ(placed.orbit->file, sets);
        EXPECT_EQ(placed.track->placedLines, PlacesOf(byCommand).track->placedLines);
        EXPECT_EQ(placed.orbit->epochMs, PlacesOf(byCommand).orbit->epochMs);

        fixture.view.regionAnswers = {MainView::RegionTexts{"50", "-10", "60", "20"}};
        fixture.Window().SelectRegionClick();
        EXPECT_TRUE(fixture.view.notices.empty()) << fixture.view.notices.back();
        EXPECT_EQ(fixture.view.bars[Bar::Start].position, crossing.start);
        EXPECT_EQ(fixture.view.bars[Bar::End].position, crossing.end);

        // A file that holds no element set is refused, and the choice stays.
        test::WriteWholeFile(data / "notes.txt", "no sets here\n");
        fixture.view.elementSetsAnswers = {data / "notes.txt"};
        fixture.Window().ElementSetsClick();
        EXPECT_EQ(fixture.view.notices.back(),
                  "No element sets: " + (data / "notes.txt") +
                      " holds no two-line element set of a NOAA or MetOp spacecraft.");
        EXPECT_EQ(fixture.Window().ElementSets().Chosen(), sets);
    }

    // The next run has the choice, the dialog opens at it, and offsets written beside it apply.
    test::WindowFixture again;
    test::WriteWholeFile(again.StartFolder() + kElementSetsFileName,
                         sets + "\r\n# the station's clock\r\nclock-offset noaa-16=1000\r\n");
    again.Start();
    EXPECT_EQ(again.Window().ElementSets().Chosen(), sets);
    again.Window().ElementSetsClick();
    EXPECT_EQ(again.view.elementSetsAsked.back(), sets);
    PassDescription late = DescribePass(data.Path(), "n16_20120624.hpt", Depth::Layout);
    ReadLineFactsAndPlacesBy(again.Window().ElementSets(), late, {});
    ASSERT_TRUE(PlacesOf(late).orbit);
    EXPECT_EQ(PlacesOf(late).orbit->offsets.clockMs, 1000);
    given.offsets["NOAA-16"].clockMs = 1000;
    PassDescription lateByCommand = DescribePass(data.Path(), "n16_20120624.hpt", Depth::Layout);
    ReadLineFactsAndPlaces(lateByCommand, {}, nullptr, &given);
    EXPECT_EQ(PlacesOf(late).track->first.place.latitude,
              PlacesOf(lateByCommand).track->first.place.latitude);
    EXPECT_NE(PlacesOf(late).track->first.place.latitude,
              PlacesOf(byCommand).track->first.place.latitude);
}

// With none chosen, the files beside the pass are looked at in turn (weather.txt, noaa.txt, then
// *.tle by name), and the first that holds a set of the pass's spacecraft is used.
TEST(ElementSets, FoundBesideThePassWithoutAsking)
{
    const std::string noaa19 =
        "NOAA 19\n"
        "1 33591U 09005A   12176.50000000  .00000050  00000-0  50000-4 0  9990\n"
        "2 33591  99.1000 150.0000 0014000 100.0000 260.0000 14.12000000170000\n";
    const struct {
        std::vector<std::pair<std::string, std::string>> files;
        std::string used; // empty: none
    } cases[] = {
        {{{"weather.txt", test::kNoaa16SameDay}, {"noaa.txt", test::kNoaa16TwoDaysBefore}},
         "weather.txt"},
        {{{"weather.txt", noaa19}, {"noaa.txt", test::kNoaa16TwoDaysBefore}}, "noaa.txt"},
        {{{"b.tle", test::kNoaa16SameDay}, {"a.TLE", test::kNoaa16TwoDaysBefore}}, "a.TLE"},
        {{{"weather.txt", noaa19}, {"other.txt", test::kNoaa16SameDay}}, ""},
    };
    for (const auto& c : cases) {
        test::ScratchFolder folder;
        test::WriteWholeFile(folder / "n16_20120624.hpt", FramesOfNoaa16());
        for (const auto& [name, text] : c.files)
            test::WriteWholeFile(folder / name, text);
        ElementSetsChoice none;
        none.Load(folder.Path());
        PassDescription pass = DescribePass(folder.Path(), "n16_20120624.hpt", Depth::Layout);
        ReadLineFactsAndPlacesBy(none, pass, {});
        if (c.used.empty()) {
            EXPECT_FALSE(PlacesOf(pass).track);
            continue;
        }
        ASSERT_TRUE(PlacesOf(pass).orbit) << c.used << ": " << PlacesOf(pass).noTrack;
        EXPECT_EQ(PlacesOf(pass).orbit->file, folder / c.used);
    }
}

// What cannot be placed says why, alike in the quick look's text and in Select Region's notice;
// a set days from the pass places it, and is warned of.
TEST(ElementSets, WhatCannotBePlacedSaysWhy)
{
    const std::string noaa19 =
        "1 33591U 09005A   12176.50000000  .00000050  00000-0  50000-4 0  9990\n"
        "2 33591  99.1000 150.0000 0014000 100.0000 260.0000 14.12000000170000\n";
    const std::string cut = test::kNoaa16SameDay.substr(0, 70 + 60) + "\n";
    const struct {
        const char* name;
        std::optional<std::string> kept; // the kept file's lines after its first; none: no file
        std::string sets;                // the chosen file's text; "-": no file there
        double days;                     // how far the pass is from 2012-06-24
        std::string said;                // after "No coasts: " and "No region: "; SETS the file
    } cases[] = {
        {"NoneChosenOrFound", std::nullopt, "", 0,
         "no element sets are chosen, and none beside the pass (weather.txt, noaa.txt, *.tle) "
         "holds a set of NOAA-16 (catalogue number 26536); choose a file of them with View > "
         "Element Sets... (Ctrl+E)."},
        {"NoSetForTheSpacecraft", "", noaa19, 0,
         "no orbit for NOAA-16 in SETS: the element sets hold none for satellite 26536."},
        {"TooFar", "", test::kNoaa16SameDay, 9,
         "no orbit for NOAA-16 in SETS: the nearest element set of satellite 26536 is 9.0 days "
         "from the pass; at most 7 are taken."},
        {"Unreadable", "", "-", 0,
         "the element sets chosen, SETS, cannot be read: File not found."},
        {"Malformed", "", cut, 0,
         "no orbit for NOAA-16 in SETS: lines 1-2: the element set's second line is shorter than "
         "69 "
         "characters."},
        {"BadOffset", "clock-offset NOAA-16=soon", test::kNoaa16SameDay, 0,
         "orbanex-tle.cfg line 2: 'soon' is not a clock offset: give milliseconds, -60000 to "
         "60000."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WindowFixture fixture;
        const std::string sets = fixture.StartFolder() + "sets.txt";
        test::WriteWholeFile(fixture.StartFolder() + "n16_20120624.hpt", FramesOfNoaa16(c.days));
        if (c.kept)
            test::WriteWholeFile(fixture.StartFolder() + kElementSetsFileName,
                                 sets + "\r\n" + *c.kept + "\r\n");
        if (c.sets != "-")
            test::WriteWholeFile(sets, c.sets);
        std::string said = c.said;
        if (const std::size_t at = said.find("SETS"); at != std::string::npos)
            said.replace(at, 4, sets);
        fixture.Start();
        ASSERT_TRUE(fixture.Select("n16_20120624.hpt"));
        fixture.Window().QuickLookClick();
        ASSERT_TRUE(fixture.RunPostedUntil(
            [&] { return fixture.view.quickLookFacts == "n16_20120624.hpt"; }));
        const PassDescription& read = fixture.view.quickLookFactsPass;
        EXPECT_FALSE(PlacesOf(read).track);

        test::ShownPictures display;
        QuickLookWindow window(display);
        window.SetArea(300, 200);
        window.ShowPass(DescribePass(fixture.StartFolder(), "n16_20120624.hpt", Depth::Layout));
        window.TakeLineFacts(read);
        ASSERT_TRUE(display.Settle(window));
        EXPECT_EQ(display.info, "No coasts: " + said);

        fixture.view.regionAnswers = {MainView::RegionTexts{"50", "-10", "60", "20"}};
        fixture.Window().SelectRegionClick();
        ASSERT_FALSE(fixture.view.notices.empty());
        EXPECT_EQ(fixture.view.notices.back(), "No region: " + said);
    }

    // A set days from the pass places it, and the quick look warns of it.
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "n16_20120624.hpt", FramesOfNoaa16());
    test::WriteWholeFile(folder / "weather.txt", test::kNoaa16FiveDaysBefore);
    ElementSetsChoice none;
    PassDescription read = DescribePass(folder.Path(), "n16_20120624.hpt", Depth::Layout);
    ReadLineFactsAndPlacesBy(none, read, {});
    ASSERT_TRUE(PlacesOf(read).track) << PlacesOf(read).noTrack;
    test::ShownPictures display;
    QuickLookWindow window(display);
    window.SetArea(300, 200);
    window.ShowPass(DescribePass(folder.Path(), "n16_20120624.hpt", Depth::Layout));
    window.TakeLineFacts(read);
    ASSERT_TRUE(display.Settle(window));
    EXPECT_EQ(display.info, "Coasts by the element set of NOAA-16 (catalogue number 26536) of "
                            "2012-06-19T14:05:13.548Z, 4.91 days from the pass, in " +
                                (folder / "weather.txt") +
                                ": over 3 days away, its places may be tens of kilometres out.");
}

} // namespace
} // namespace orbanex
