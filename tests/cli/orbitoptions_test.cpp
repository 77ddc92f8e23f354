#include "cropprocess.h"
#include "elementsets.h"
#include "kilometres.h"
#include "scratchfolder.h"
#include "stationnoise.h"
#include "syntheticpass.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

using test::Crop;
constexpr std::size_t kFrameRecord = 13864;
const std::string kPass = "n16_20120624_1200.hpt";

// A NOAA-16 HRPT pass from 2012-06-24 12:00 UTC as a station receives it, noise at both ends and
// bad frames between; its year from its name.
std::string NoisyFrames(std::int64_t startMs = 0)
{
    test::SyntheticPass clean;
    clean.lines = 2400;
    clean.picture = false;
    clean.frameAddress = test::kNoaa16Address;
    if (startMs != 0)
        clean.startMs = startMs;
    test::StationNoise noise;
    noise.risingLines = 120;
    noise.settingLines = 100;
    noise.blemishEvery = 80;
    noise.lostRuns = {{1300, 30}};
    return test::MakeFramePass(test::WithStationNoise(clean, noise).pass);
}

// A weather.txt of several satellites, a name line before each set, as a user fetches it.
std::string WeatherFile(const std::string& noaa16Sets)
{
    std::string text = "NOAA 18\r\n"
                       "1 28654U 05018A   11284.35271227  .00000478  00000-0  28778-3 0  9246\r\n"
                       "2 28654  99.0096 235.8581 0014859 135.4286 224.8087 14.11526826329313\r\n";
    for (std::size_t at = 0; at < noaa16Sets.size(); at += 140)
        text += "NOAA 16 [-]\r\n" + noaa16Sets.substr(at, 69) + "\r\n" +
                noaa16Sets.substr(at + 70, 69) + "\r\n";
    return text;
}

// A number --info --json gives after `key`, the first such.
double JsonNumber(const std::string& json, const std::string& key)
{
    const auto at = json.find("\"" + key + "\":");
    return at == std::string::npos ? NAN : std::atof(json.c_str() + at + key.size() + 3);
}

struct Nadir {
    int line = 0;
    double latitude = NAN;
    double longitude = NAN;
};

Nadir MiddleNadir(const std::string& folder, const std::vector<std::string>& args)
{
    std::vector<std::string> info{"--info", "--json", "--tle", "weather.txt"};
    info.insert(info.end(), args.begin(), args.end());
    const std::string json = Crop(info, folder).out;
    const auto middle = json.find("\"middle\":");
    if (middle == std::string::npos)
        return {};
    const std::string rest = json.substr(middle);
    return {static_cast<int>(JsonNumber(rest, "line")), JsonNumber(rest, "latitude"),
            JsonNumber(rest, "longitude")};
}

double KilometresBetween(const Nadir& a, const Nadir& b)
{
    return test::KilometresBetween({a.latitude, a.longitude}, {b.latitude, b.longitude});
}

// HRPT frames get a track from the element set nearest the pass, and everything a track gives:
// --info's track and the element set used, a crop to a region byte for byte, the outline.
TEST(TleOption, PlacesHrptFramesAndCropsThemToARegion)
{
    test::ScratchFolder folder;
    const std::string bytes = NoisyFrames();
    test::WriteWholeFile(folder / kPass, bytes);
    test::WriteWholeFile(folder / "weather.txt",
                         WeatherFile(test::kNoaa16TwoDaysBefore + test::kNoaa16SameDay));

    const test::ProcessResult info = Crop({"--info", "--tle", "weather.txt", kPass}, folder.Path());
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.err, "");
    EXPECT_NE(info.out.find("  track: southbound, "), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("  orbit: NOAA-16 (satellite 26536), element set of "
                            "2012-06-24T11:22:12.269Z, 0.03 days from the pass\n"),
              std::string::npos)
        << info.out;
    const test::ProcessResult without = Crop({"--info", kPass}, folder.Path());
    EXPECT_NE(without.out.find("  track: none: its records carry no positions\n"),
              std::string::npos)
        << without.out;

    // A box a few tenths of a degree round the middle nadir is crossed by the lines about it.
    const Nadir middle = MiddleNadir(folder.Path(), {kPass});
    ASSERT_GT(middle.line, 1000) << "no track";
    char box[96];
    std::snprintf(box, sizeof box, "%.4f,%.4f,%.4f,%.4f", middle.latitude - 0.2,
                  middle.longitude - 0.2, middle.latitude + 0.2, middle.longitude + 0.2);
    const std::string region =
        Crop({"--info", "--json", "--tle", "weather.txt", "--region", box, kPass}, folder.Path())
            .out;
    const auto start = static_cast<std::size_t>(JsonNumber(region, "region_start"));
    const auto end = static_cast<std::size_t>(JsonNumber(region, "region_end"));
    EXPECT_LT(start, static_cast<std::size_t>(middle.line));
    EXPECT_GT(end, static_cast<std::size_t>(middle.line));
    EXPECT_LT(end - start, 200u);
    const test::ProcessResult crop =
        Crop({"--tle", "weather.txt", "--region", box, kPass}, folder.Path());
    ASSERT_EQ(crop.status, 0) << crop.err;
    // Frames without a header record: line n is record n - 1.
    const std::string name =
        "n16_20120624_1200-" + std::to_string(start) + "-" + std::to_string(end) + "-crop.hpt";
    EXPECT_EQ(test::ReadWholeFile(folder / name),
              bytes.substr((start - 1) * kFrameRecord, (end - start) * kFrameRecord));

    const test::ProcessResult outline =
        Crop({"--footprint", "-", "--tle", "weather.txt", kPass}, folder.Path());
    EXPECT_EQ(outline.status, 0) << outline.err;
    EXPECT_NE(outline.out.find("\"geometry\":{\"type\":\"Polygon\""), std::string::npos)
        << outline.out;
}

// The clock's offset moves each line along the track, the instrument's roll across it.
TEST(TleOption, OffsetsMoveThePlaces)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / kPass, NoisyFrames());
    test::WriteWholeFile(folder / "weather.txt", WeatherFile(test::kNoaa16SameDay));
    const Nadir plain = MiddleNadir(folder.Path(), {kPass});
    const Nadir late = MiddleNadir(folder.Path(), {"--clock-offset", "NOAA-16=1000", kPass});
    const Nadir rolled = MiddleNadir(folder.Path(), {"--attitude", "noaa-16=0.5,0,0", kPass});
    const Nadir other = MiddleNadir(folder.Path(), {"--clock-offset", "NOAA-19=1000", kPass});
    ASSERT_GT(plain.line, 0) << "no track";
    EXPECT_EQ(late.line, plain.line);
    // A second of flight at 6.5 km/s over the ground; half a degree from 850 km up.
    EXPECT_NEAR(KilometresBetween(plain, late), 6.5, 0.3);
    EXPECT_GT(late.latitude, plain.latitude - 0.1) << "southbound: a later time lies south";
    EXPECT_LT(late.latitude, plain.latitude);
    EXPECT_NEAR(KilometresBetween(plain, rolled), 7.5, 0.5);
    EXPECT_EQ(KilometresBetween(plain, other), 0);
    // Each option may be given again for another spacecraft.
    const Nadir lateAmongOthers = MiddleNadir(
        folder.Path(), {"--clock-offset", "NOAA-19=-500", "--clock-offset", "NOAA-16=1000", kPass});
    const Nadir rolledAmongOthers = MiddleNadir(
        folder.Path(), {"--attitude", "NOAA-19=1,0,0", "--attitude", "noaa-16=0.5,0,0", kPass});
    EXPECT_EQ(KilometresBetween(late, lateAmongOthers), 0);
    EXPECT_EQ(KilometresBetween(rolled, rolledAmongOthers), 0);
}

// An element set days from the pass is warned of; one more than a week away places nothing, and
// a crop to a region is refused for it while the run goes on.
TEST(TleOption, ElementSetsFarFromThePass)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / kPass, NoisyFrames());
    const std::int64_t julyFirst = 1'341'144'000'000; // 2012-07-01 12:00 UTC
    test::WriteWholeFile(folder / "n16_20120701_1200.hpt", NoisyFrames(julyFirst));
    test::WriteWholeFile(folder / "old.txt", WeatherFile(test::kNoaa16FiveDaysBefore));

    const test::ProcessResult stale =
        Crop({"--info", "--tle", "old.txt", kPass, "n16_20120701_1200.hpt"}, folder.Path());
    EXPECT_EQ(stale.status, 0) << stale.err;
    EXPECT_EQ(stale.err, "orbanex-crop: " + kPass +
                             ": warning: the element set of NOAA-16 nearest the pass is 4.9 days "
                             "from it; its places may be tens of kilometres out\n");
    EXPECT_NE(stale.out.find("  track: southbound, "), std::string::npos) << stale.out;
    EXPECT_NE(stale.out.find("  track: none: no orbit for NOAA-16: the nearest element set of "
                             "satellite 26536 is 11.9 days from the pass; at most 7 are taken\n"),
              std::string::npos)
        << stale.out;

    const test::ProcessResult crop =
        Crop({"--tle", "old.txt", "--region", "-90,-180,90,180", "n16_20120701_1200.hpt", kPass},
             folder.Path());
    EXPECT_EQ(crop.status, 1);
    EXPECT_NE(crop.err.find("n16_20120701_1200.hpt: not cropped to the region: no orbit for "
                            "NOAA-16: the nearest element set"),
              std::string::npos)
        << crop.err;
    EXPECT_NE(crop.out.find("n16_20120624_1200-"), std::string::npos) << crop.out;
}

// An element set that is no orbit places nothing and says which field of which lines is wrong;
// --info --json carries no number that is not one.
TEST(TleOption, ElementSetsThatAreNoOrbitPlaceNothing)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / kPass, NoisyFrames());
    const std::string& set = test::kNoaa16SameDay;
    const struct {
        std::size_t at; // in the set's two lines, each ending in "\n"
        std::string field;
        std::string why;
    } cases[] = {
        {70 + 8, "     nan", "the element set's inclination is no number: \"     nan\""},
        {70 + 52, "14.1e+3001 ", "the element set's mean motion is no number"},
        {70 + 26, "9000000", "the element set's perigee lies inside the earth"},
        {70 + 8, "200.0000", "the element set's inclination, \"200.0000\", is not 0 to 180"},
    };
    for (const auto& c : cases) {
        std::string bad = set;
        bad.replace(c.at, c.field.size(), c.field);
        bad = test::WithChecksum(bad.substr(0, 69)) + "\n" +
              test::WithChecksum(bad.substr(70, 69)) + "\n";
        test::WriteWholeFile(folder / "weather.txt", WeatherFile(bad));
        const test::ProcessResult info =
            Crop({"--info", "--tle", "weather.txt", kPass}, folder.Path());
        EXPECT_EQ(info.status, 0) << info.err;
        EXPECT_NE(info.out.find("  track: none: no orbit for NOAA-16: lines 5-6: " + c.why),
                  std::string::npos)
            << info.out;
        const test::ProcessResult json =
            Crop({"--info", "--json", "--tle", "weather.txt", kPass}, folder.Path());
        for (const char* number : {":nan", ":-nan", ":inf", ":-inf"})
            EXPECT_EQ(json.out.find(number), std::string::npos) << json.out;
        EXPECT_EQ(json.out.find("\"placed_lines\""), std::string::npos) << json.out;
    }
}

// A set that cannot be read is passed over for the nearest sound one, and warned of once a run.
TEST(TleOption, ASetThatCannotBeReadIsPassedOver)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / kPass, NoisyFrames());
    test::WriteWholeFile(folder / "again.hpt", NoisyFrames());
    const std::string truncated = test::kNoaa16FiveDaysBefore.substr(0, 70) +
                                  test::kNoaa16FiveDaysBefore.substr(70, 60) + "\n";
    test::WriteWholeFile(folder / "weather.txt",
                         WeatherFile(test::kNoaa16SameDay) + "NOAA 16\r\n" + truncated);
    const test::ProcessResult info =
        Crop({"--info", "--tle", "weather.txt", kPass, "again.hpt"}, folder.Path());
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_EQ(info.err, "orbanex-crop: " + kPass +
                            ": warning: the element set of NOAA-16 on lines 8-9: the element "
                            "set's second line is shorter than 69 characters; skipped\n");
    EXPECT_NE(info.out.find("0.03 days from the pass"), std::string::npos) << info.out;
}

// Options of the orbit that cannot be taken stop the run before any file is read.
TEST(TleOption, RefusesWhatItCannotTake)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / kPass, NoisyFrames());
    test::WriteWholeFile(folder / "weather.txt", WeatherFile(test::kNoaa16SameDay));
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--clock-offset", "NOAA-16=5"}, "--clock-offset requires --tle"},
        {{"--tle", "missing.txt"}, "--tle: 'missing.txt': "},
        {{"--tle", "."}, "--tle: '.'"},
        {{"--tle", "weather.txt", "--clock-offset", "NOAA-16"},
         "'NOAA-16' is not of the form SPACECRAFT=MS"},
        {{"--tle", "weather.txt", "--clock-offset", "NOAA-16=90000"},
         "'90000' is not a clock offset: give milliseconds, -60000 to 60000"},
        {{"--tle", "weather.txt", "--attitude", "NOAA-20=0,0,0"},
         "'NOAA-20' is not a spacecraft orbanex knows the orbit of: give NOAA-15, NOAA-16, "
         "NOAA-17, NOAA-18, NOAA-19, MetOp-A, MetOp-B or MetOp-C"},
        {{"--tle", "weather.txt", "--attitude", "NOAA-16=1,2"},
         "'1,2' is not an attitude: give ROLL,PITCH,YAW in degrees, each -10 to 10"},
        {{"--tle", "weather.txt", "--attitude", "NOAA-16=0,0,45"}, "is not an attitude"},
        {{"--tle", "weather.txt", "--clock-offset", "NOAA-16=5", "--clock-offset", "noaa-16=6"},
         "--clock-offset: NOAA-16 is given twice: give one value for each spacecraft"},
        {{"--tle", "weather.txt", "--attitude", "NOAA-16=0,0,1", "--attitude", "NOAA-16=0,0,1"},
         "--attitude: NOAA-16 is given twice"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--info", kPass});
        const test::ProcessResult result = Crop(args, folder.Path());
        EXPECT_EQ(result.status, 2) << c.error;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

} // namespace
} // namespace orbanex
