// View > Select Region.
#include "elementsets.h"
#include "passfiles.h"
#include "places/passplaces.h"
#include "scratchfolder.h"
#include "settings/regionfile.h"
#include "shore.h"
#include "stationnoise.h"
#include "syntheticpass.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

namespace orbanex {
namespace {

using Bar = MainView::Bar;
constexpr std::int64_t kRecord = 15872;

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
        EXPECT_TRUE(fixture.view.regionsAsked.empty());

        ASSERT_TRUE(fixture.Select("europe.l1b"));
        fixture.Window().QuickLookClick();
        PassDescription read = DescribePass(fixture.StartFolder(), "europe.l1b", Depth::Layout);
        ReadLineFactsAndPlaces(read, {}, &region);
        ASSERT_TRUE(PlacesOf(read).track && PlacesOf(read).track->crossing);
        crossing = PlacesOf(read).track->crossing;
        ASSERT_GT(crossing->end - crossing->start, 720);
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
        ASSERT_LT(few.end - few.start, 720);
        fixture.view.regionAnswers = {MainView::RegionTexts{"55", "5", "55.2", "6"}};
        fixture.Window().SelectRegionClick();
        EXPECT_EQ(fixture.view.bars[Bar::Start].position, few.start);
        EXPECT_EQ(fixture.view.bars[Bar::End].position, few.start + 720);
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
            EXPECT_EQ(fixture.view.notices.back(), c.notice);
            EXPECT_EQ(fixture.view.bars[Bar::Start].position, crossing->start) << c.notice;
        }
        // Cancelled: nothing changes, and the region kept is the last one taken.
        fixture.view.regionAnswers = {std::nullopt};
        const std::size_t notices = fixture.view.notices.size();
        fixture.Window().SelectRegionClick();
        EXPECT_EQ(fixture.view.notices.size(), notices);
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
    test::WriteWholeFile(again.StartFolder() + kRegionFileName, box + "\r\n");
    again.Start();
    ASSERT_TRUE(again.Select("europe.l1b"));
    again.Window().SelectRegionClick();
    ASSERT_EQ(again.view.regionsAsked.size(), 1u);
    const MainView::RegionTexts shown = again.view.regionsAsked[0];
    EXPECT_EQ(shown.south + "," + shown.west + "," + shown.north + "," + shown.east, box);
}

} // namespace
} // namespace orbanex
