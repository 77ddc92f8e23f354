// View > Select Clean Part.
#include "passfiles.h"
#include "scratchfolder.h"
#include "stationnoise.h"
#include "syntheticpass.h"
#include "windowfixture.h"

#include <gtest/gtest.h>

namespace orbanex {
namespace {

using Bar = MainView::Bar;
using Field = MainView::Field;
constexpr std::int64_t kRecord = 15872;

// View > Select Clean Part puts the bars on the clean part, once the lines are read when it is
// asked before; the bars' rules hold; a pass whose lines get no verdict says so, as a notice.
TEST(SelectCleanPart, PutsTheBarsOnTheCleanPart)
{
    test::WindowFixture fixture;
    test::SyntheticPass made;
    made.lines = 2000;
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
    EXPECT_EQ(fixture.view.bars[Bar::End].position, 1901);
    EXPECT_EQ(fixture.view.fields[Field::EndLine], "1901");

    // 400 clean lines: the end keeps its 720 lines from the start.
    ASSERT_TRUE(fixture.Select("short.hrp"));
    fixture.Window().SelectCleanPartClick();
    ASSERT_TRUE(
        fixture.RunPostedUntil([&] { return fixture.view.bars[Bar::Start].position == 801; }));
    EXPECT_EQ(fixture.view.bars[Bar::End].position, 1521);

    ASSERT_TRUE(fixture.Select("plain.hrp"));
    fixture.Window().SelectCleanPartClick();
    ASSERT_TRUE(fixture.RunPostedUntil([&] { return fixture.view.notices.size() == 2; }));
    EXPECT_EQ(fixture.view.notices.back(),
              "No clean part: Orbanex cannot judge the lines of this kind of file.");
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
    ASSERT_TRUE(fixture.RunPostedUntil([&] { return fixture.view.bars[Bar::Start].position > 1; }));
    EXPECT_NEAR(fixture.view.bars[Bar::Start].position, station.signalStart, 2);
    EXPECT_NEAR(fixture.view.bars[Bar::End].position, station.signalEnd, 2);
}

} // namespace
} // namespace orbanex
