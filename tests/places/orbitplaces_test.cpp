#include "elementsets.h"
#include "kilometres.h"
#include "orbit/earthframe.h"
#include "orbit/elementfile.h"
#include "orbit/elementset.h"
#include "places/orbitplaces.h"
#include "places/passplaces.h"
#include "scratchfolder.h"
#include "stationnoise.h"
#include "syntheticpass.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

const std::string& kEarlierSet = test::kNoaa16TwoDaysBefore;
const std::string& kNearSet = test::kNoaa16SameDay;
constexpr std::uint32_t kNoaa16 = test::kNoaa16Address;
constexpr std::uint32_t kNoaa19 = test::kNoaa19Address;

using test::KilometresBetween;

std::shared_ptr<const ElementFile> Sets(const std::string& text)
{
    return std::make_shared<const ElementFile>(text);
}

// Where the satellite is straight above at `utcMs`, from SGP4 alone.
GroundPoint BeneathTheSatellite(const std::string& elementSet, double utcMs)
{
    const ElementSet elements =
        ParseElementSet(elementSet.substr(0, 69), elementSet.substr(70, 69));
    const OrbitState state = Sgp4(elements).At((utcMs - EpochMs(elements)) / 60000);
    return GeodeticOf(EarthFixed(state, JulianDateOf(utcMs)).position);
}

// An HRPT pass of NOAA-16 from 2012-06-24 12:00 UTC (its year from its name) as a station
// receives it: noise before the rise and after the set, bad frames and a run of noise inside,
// and frames lost.
test::NoisyPass NoisyFrames(std::uint32_t address = kNoaa16, std::int64_t startMs = 0)
{
    test::SyntheticPass clean;
    clean.lines = 3000;
    clean.picture = false;
    clean.frameAddress = address;
    if (startMs != 0)
        clean.startMs = startMs;
    test::StationNoise noise;
    noise.risingLines = 150;
    noise.settingLines = 120;
    noise.blemishEvery = 60;
    noise.noiseRuns = {{1400, 25}};
    noise.lostRuns = {{2000, 36}};
    return test::WithStationNoise(clean, noise);
}

PassDescription PlacedFromOrbit(const test::ScratchFolder& folder, const test::NoisyPass& made,
                                const OrbitSource& source, const std::string& name)
{
    test::WriteWholeFile(folder / name, test::MakeFramePass(made.pass));
    PassDescription pass = DescribePass(folder.Path(), name, Depth::Layout);
    ReadLineFactsAndPlaces(pass, {}, nullptr, &source);
    return pass;
}

// Every line judged sound, and none of the noise, is placed beneath the satellite at its time,
// by the element set nearest the pass; the clock's offset moves every line to its true time.
TEST(OrbitPlaces, EverySoundLineLiesBeneathTheSatelliteAtItsTime)
{
    test::ScratchFolder folder;
    const test::NoisyPass made = NoisyFrames();
    for (const double clockMs : {0.0, 1000.0}) {
        OrbitSource source{Sets(kEarlierSet + kNearSet), {}, {}, {}};
        source.offsets["NOAA-16"].clockMs = clockMs;
        const PassDescription pass = PlacedFromOrbit(folder, made, source, "n16_20120624.hpt");
        ASSERT_TRUE(PlacesOf(pass).track) << PlacesOf(pass).noTrack;
        ASSERT_TRUE(PlacesOf(pass).orbit);
        EXPECT_EQ(PlacesOf(pass).orbit->catalogNumber, 26536);
        // 11:22 against the pass's middle, 12:04.
        EXPECT_NEAR(PlacesOf(pass).orbit->daysFromPass, 0.03, 0.005);
        const GroundTrack& track = *PlacesOf(pass).track;
        EXPECT_EQ(track.placedLines, 3000 - static_cast<std::int32_t>(pass.badLines.size()));
        EXPECT_EQ(pass.badLines, made.badLines);
        const auto sound = [&](std::int32_t line) {
            return !std::binary_search(made.badLines.begin(), made.badLines.end(), line);
        };
        std::int32_t first = 1;
        while (!sound(first))
            ++first;
        std::int32_t last = 3000;
        while (!sound(last))
            --last;
        EXPECT_EQ(track.first.line, first);
        EXPECT_EQ(track.last.line, last);
        EXPECT_FALSE(track.northbound); // a daytime pass of NOAA-16 goes south
        const AvhrrScan scan(ParseElementSet(kNearSet.substr(0, 69), kNearSet.substr(70, 69)),
                             {1025});
        for (const Nadir& nadir : {track.first, track.middle, track.last}) {
            const double ms = static_cast<double>(made.pass.TimeOf(nadir.line)) + clockMs;
            GroundPoint traced;
            ASSERT_TRUE(scan.Trace(ms, {&traced, 1}));
            EXPECT_NEAR(nadir.place.latitude, traced.latitude, 1e-9) << nadir.line;
            EXPECT_NEAR(nadir.place.longitude, traced.longitude, 1e-9) << nadir.line;
            // The instrument looks along the earth's radius through the point beneath, up to a
            // fifth of a degree from the vertical: 2.8 km at 45 degrees.
            EXPECT_LT(KilometresBetween(nadir.place, BeneathTheSatellite(kNearSet, ms)), 3)
                << "line " << nadir.line << ", clock " << clockMs;
        }
    }
}

// A pass the orbit cannot place says why, and gets no track.
TEST(OrbitPlaces, APassItCannotPlaceSaysWhy)
{
    struct Case {
        const char* name;
        std::uint32_t address;
        std::int64_t startMs;
        std::string elementSets;
        const char* why;
    };
    const std::int64_t julyFirst = 1'341'100'800'000; // 2012-07-01 00:00 UTC
    const Case cases[] = {
        {"n16_20120701.hpt", kNoaa16, julyFirst, kEarlierSet,
         "no orbit for NOAA-16: the nearest element set of satellite 26536 is 8.4 days from the "
         "pass; at most 7 are taken"},
        {"n19_20120624.hpt", kNoaa19, 0, kNearSet,
         "no orbit for NOAA-19: the element sets hold none for satellite 33591"},
        {"n_20120624.hpt", 5, 0, kNearSet,
         "its records name no spacecraft whose orbit would place them"},
        {"n16_20120624.hpt", kNoaa16, 0, kNearSet.substr(0, 70) + "2 26536  99.0934",
         "no orbit for NOAA-16: lines 1-2: the element set's second line is shorter than 69 "
         "characters"},
    };
    test::ScratchFolder folder;
    for (const Case& c : cases) {
        const PassDescription pass = PlacedFromOrbit(folder, NoisyFrames(c.address, c.startMs),
                                                     {Sets(c.elementSets), {}, {}, {}}, c.name);
        EXPECT_FALSE(PlacesOf(pass).track) << c.name;
        EXPECT_FALSE(PlacesOf(pass).orbit) << c.name;
        EXPECT_EQ(PlacesOf(pass).noTrack, c.why) << c.name;
    }
}

// A level-1b pass keeps the places its records carry.
TEST(OrbitPlaces, ALevel1bPassKeepsItsOwnPlaces)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 600;
    made.picture = false;
    made.places = true;
    test::WriteWholeFile(folder / "pass.l1b", test::MakeLevel1bPass(made));
    PassDescription pass = DescribePass(folder.Path(), "pass.l1b", Depth::Layout);
    const OrbitSource source{Sets(kNearSet), {}, {}, {}};
    ReadLineFactsAndPlaces(pass, {}, nullptr, &source);
    ASSERT_TRUE(PlacesOf(pass).track);
    EXPECT_FALSE(PlacesOf(pass).orbit);
    EXPECT_NEAR(PlacesOf(pass).track->first.place.latitude, made.latitude, 0.01);
}

} // namespace
} // namespace orbanex
