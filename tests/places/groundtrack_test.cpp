#include "elementsets.h"
#include "fileio/filehandle.h"
#include "orbit/avhrrscan.h"
#include "passfile/bytefields.h"
#include "passfile/passdescription.h"
#include "passfiles.h"
#include "places/groundtrack.h"
#include "places/passplaces.h"
#include "scratchfolder.h"
#include "stationnoise.h"
#include "syntheticpass.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

// A line whose tie points run along one latitude from `west` eastwards over `width` degrees.
TiePoints AlongLatitude(double latitude, double west, double width)
{
    TiePoints ties;
    for (int i = 0; i < kTiePoints; ++i) {
        const double longitude = std::remainder(west + width * i / (kTiePoints - 1), 360.0);
        ties[static_cast<std::size_t>(i)] = {latitude, longitude};
    }
    return ties;
}

// A southbound pass whose swath crosses the date line: the box runs from west of it to east.
TEST(GroundTrack, SouthboundOverTheDateLine)
{
    GroundTrackBuilder builder(101);
    EXPECT_FALSE(builder.Track());
    for (int line = 1; line <= 101; ++line)
        builder.Add(line, AlongLatitude(60 - 0.1 * (line - 1), 170, 18));
    const auto track = builder.Track();
    ASSERT_TRUE(track);
    EXPECT_EQ(track->placedLines, 101);
    EXPECT_FALSE(track->northbound);
    EXPECT_EQ(track->first.line, 1);
    EXPECT_DOUBLE_EQ(track->first.place.latitude, 60);
    EXPECT_DOUBLE_EQ(track->first.place.longitude, 179);
    EXPECT_EQ(track->middle.line, 51);
    EXPECT_DOUBLE_EQ(track->middle.place.latitude, 55);
    EXPECT_EQ(track->last.line, 101);
    EXPECT_DOUBLE_EQ(track->last.place.latitude, 50);
    // The edge pixels follow the chord beyond the last tie points: a few hundredths off.
    EXPECT_NEAR(track->south, 50, 0.01);
    EXPECT_NEAR(track->north, 60, 0.01);
    EXPECT_GT(track->west, track->east);
    EXPECT_NEAR(track->west, 170, 0.5);
    EXPECT_NEAR(track->east, -172, 0.5);
}

// A northbound pass over the north pole, its scans across its track: its box takes the pole and
// every longitude, and it set out going north.
TEST(GroundTrack, NorthboundOverThePole)
{
    test::SyntheticPass pass;
    pass.northbound = true;
    pass.latitude = 85;
    GroundTrackBuilder builder(1200);
    for (int line = 1; line <= 1200; ++line) {
        TiePoints ties;
        for (int k = 0; k < kTiePoints; ++k) {
            const auto [latitude, longitude] = pass.TiePoint(line, k);
            ties[static_cast<std::size_t>(k)] = {latitude, longitude};
        }
        builder.Add(line, ties);
    }
    const auto track = builder.Track();
    ASSERT_TRUE(track);
    EXPECT_TRUE(track->northbound);
    EXPECT_DOUBLE_EQ(track->north, 90);
    EXPECT_DOUBLE_EQ(track->west, -180);
    EXPECT_DOUBLE_EQ(track->east, 180);
    EXPECT_GT(track->south, 70);
}

TiePoints TiePointsOf(const test::SyntheticPass& pass, std::int32_t line)
{
    TiePoints ties;
    for (int k = 0; k < kTiePoints; ++k) {
        const auto [latitude, longitude] = pass.TiePoint(line, k);
        ties[static_cast<std::size_t>(k)] = {latitude, longitude};
    }
    return ties;
}

// The tie points line `line` of a level-1b pass file carries.
TiePoints TiePointsRead(const PassDescription& pass, std::int32_t line)
{
    std::string record(level1b::kPlacesEnd, '\0');
    FileHandle::OpenForReading(pass.Path())
        .ReadExactlyAt(record.data(), record.size(), pass.layout.LineOffset(line));
    TiePoints ties;
    EXPECT_TRUE(TiePointsOf(record, ties)) << line;
    return ties;
}

// The lines whose scans cross a region are the first to the last with a point of the scan in it
// (the box is wider than the swath, and the edges dip south of the tie points); the outline holds
// every nadir and nothing far beside the swath.
TEST(GroundTrack, CrossingAndOutline)
{
    test::SyntheticPass pass;
    const Region box = Region::Box(60, -60, 61, 100);
    const Region beside = Region::Box(50, 60, 70, 70);
    GroundTrackBuilder builder(2000, &box);
    GroundTrackBuilder missing(2000, &beside);
    std::int32_t firstInside = 0;
    std::int32_t lastInside = 0;
    for (std::int32_t line = 1; line <= 2000; ++line) {
        const TiePoints ties = TiePointsOf(pass, line);
        builder.Add(line, ties);
        missing.Add(line, ties);
        std::vector<GroundPoint> scan(ties.begin(), ties.end());
        scan.push_back(PixelPosition(ties, 1));
        scan.push_back(PixelPosition(ties, 2048));
        for (const GroundPoint& point : scan)
            if (point.latitude >= 60 && point.latitude <= 61) {
                firstInside = firstInside ? firstInside : line;
                lastInside = line;
            }
    }
    const auto track = builder.Track();
    ASSERT_TRUE(track && track->crossing);
    EXPECT_GT(firstInside, 500);
    EXPECT_EQ(track->crossing->start, firstInside);
    EXPECT_EQ(track->crossing->end, lastInside + 1);
    EXPECT_FALSE(missing.Track()->crossing);

    Region outline;
    outline.AddPolygon({track->outline});
    for (std::int32_t line = 2; line < 2000; line += 50) {
        const GroundPoint nadir = TiePointsOf(pass, line)[kTiePoints / 2];
        EXPECT_TRUE(outline.Crosses(std::vector<GroundPoint>{nadir})) << line;
    }
    for (const GroundPoint beyond :
         {GroundPoint{65, 70}, GroundPoint{65, -40}, GroundPoint{75, 20}, GroundPoint{45, 20}})
        EXPECT_FALSE(outline.Crosses(std::vector<GroundPoint>{beyond}));
}

// A station's noise at both ends, a noisy first frame, bad frames and a run of noise inside and
// frames lost: the lines judged bad (flagged, or out of time though unflagged, whose places a
// processor worked out for the wrong time) are left out, the others placed where the AVHRR looked
// at their time, and the track and its box are those of the same pass received clean.
TEST(GroundTrack, ANoisyPassHasTheTrackOfItsSignal)
{
    test::SyntheticPass clean;
    clean.lines = 2400;
    clean.picture = false;
    clean.places = true;
    clean.orbit = test::kNoaa16SameDay;
    test::StationNoise noise;
    noise.risingLines = 150;
    noise.settingLines = 120;
    noise.blemishEvery = 40;
    noise.noiseRuns = {{1100, 25}};
    noise.lostRuns = {{1600, 30}};
    noise.noisyFirstFrame = true;
    const test::NoisyPass made = test::WithStationNoise(clean, noise);
    test::SyntheticPass received = made.pass;
    received.noisy.clear();
    received.wrongTimes.clear();
    received.wrongAddresses.clear();
    received.wrongCounts.clear();

    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "noisy.l1b", test::MakeLevel1bPass(made.pass));
    test::WriteWholeFile(folder / "clean.l1b", test::MakeLevel1bPass(received));
    const PassDescription described = DescribePassWithPlaces(folder.Path(), "noisy.l1b");
    const auto& noisy = PlacesOf(described).track;
    const auto signal = PlacesOf(DescribePassWithPlaces(folder.Path(), "clean.l1b")).track;
    ASSERT_TRUE(noisy && signal);
    // Noise, another spacecraft's address and a frame count out of turn are flagged; a wrong time
    // alone is not, but fails the time check.
    const std::vector<std::int32_t>& bad = described.badLines;
    EXPECT_EQ(bad, made.badLines);
    ASSERT_GT(bad.size(), 200u);
    EXPECT_EQ(noisy->placedLines, 2400 - static_cast<std::int32_t>(bad.size()));
    const AvhrrScan scan(ParseElementSet(clean.orbit.substr(0, 69), clean.orbit.substr(70, 69)),
                         {1025});
    for (const Nadir& nadir : {noisy->first, noisy->middle, noisy->last}) {
        EXPECT_FALSE(std::binary_search(bad.begin(), bad.end(), nadir.line)) << nadir.line;
        GroundPoint looked;
        ASSERT_TRUE(scan.Trace(static_cast<double>(made.pass.TimeOf(nadir.line)), {&looked, 1}));
        EXPECT_NEAR(nadir.place.latitude, looked.latitude, 1e-4) << nadir.line;
        EXPECT_NEAR(nadir.place.longitude, looked.longitude, 1e-4) << nadir.line;
    }
    EXPECT_EQ(noisy->northbound, signal->northbound);
    // The first and last placed lines lie a little inside the clean pass's, which is all the box
    // loses: 0.01 degree of latitude a line at its ends.
    const double lost = 0.01 * (noisy->first.line - 1 + 2400 - noisy->last.line) + 0.05;
    EXPECT_NEAR(noisy->north, signal->north, lost);
    EXPECT_NEAR(noisy->south, signal->south, lost);
    EXPECT_NEAR(noisy->west, signal->west, lost);
    EXPECT_NEAR(noisy->east, signal->east, lost);
}

// Lines a processor did not flag but that are bad place nothing: noise at both ends with broken
// times and places anywhere, a line out of time whose places were worked out for its wrong time,
// and lines with places anywhere at a sound time, the first line after the noise among them, which
// the lines after it do not follow. The track, its box and a region's lines are those of the good
// lines alone, and a region the pass misses is missed.
TEST(GroundTrack, OnlyLinesJudgedGoodArePlaced)
{
    test::SyntheticPass clean;
    clean.lines = 2400;
    clean.picture = false;
    clean.places = true;
    clean.orbit = test::kNoaa16SameDay;
    test::SyntheticPass noisy = clean;
    for (std::int32_t line = 1; line <= 60; ++line) {
        noisy.unflaggedNoise.push_back(line);
        noisy.unflaggedNoise.push_back(2401 - line);
    }
    noisy.wrongTimes = {1200};
    noisy.wrongPlaces = {61, 1500, 1501};
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "clean.l1b", test::MakeLevel1bPass(clean));
    test::WriteWholeFile(folder / "noisy.l1b", test::MakeLevel1bPass(noisy));

    // The clean pass's lines that are good in the noisy one, as a builder given only them sees
    // them; and a box far from the pass, where its noise fell.
    const PassDescription described = DescribePass(folder.Path(), "clean.l1b", Depth::Layout);
    const auto track = PlacesOf(DescribePassWithPlaces(folder.Path(), "noisy.l1b")).track;
    ASSERT_TRUE(track);
    GroundTrackBuilder good(2400);
    for (std::int32_t line = 62; line <= 2340; ++line)
        if (line != 1200 && line != 1500 && line != 1501)
            good.Add(line, TiePointsRead(described, line));
    const auto expected = good.Track();
    EXPECT_EQ(track->placedLines, 2400 - 120 - 4);
    EXPECT_EQ(track->first.line, 62);
    EXPECT_EQ(track->last.line, 2340);
    EXPECT_EQ(track->northbound, expected->northbound);
    EXPECT_NEAR(track->first.place.latitude, expected->first.place.latitude, 1e-9);
    EXPECT_NEAR(track->south, expected->south, 1e-6);
    EXPECT_NEAR(track->north, expected->north, 1e-6);
    EXPECT_NEAR(track->west, expected->west, 1e-6);
    EXPECT_NEAR(track->east, expected->east, 1e-6);
    ASSERT_EQ(track->outline.size(), expected->outline.size());

    PassDescription withRegion = DescribePass(folder.Path(), "noisy.l1b", Depth::Layout);
    const GroundPoint middle = track->middle.place;
    const Region missed =
        Region::Box(-middle.latitude - 20, std::remainder(middle.longitude + 160, 360.0),
                    -middle.latitude + 20, std::remainder(middle.longitude + 200, 360.0));
    ReadLineFactsAndPlaces(withRegion, {}, &missed);
    EXPECT_FALSE(PlacesOf(withRegion).track->crossing);
}

// A line whose time the check passes only by the line after the noise beyond it (frames lost
// before it, noise either side) is placed too, as the time check judges it, though it is known only
// once the whole pass is read.
TEST(GroundTrack, ALineInDoubtThatPassesIsPlaced)
{
    test::SyntheticPass pass;
    pass.lines = 600;
    pass.picture = false;
    pass.places = true;
    pass.orbit = test::kNoaa16SameDay;
    pass.lost = {{299, 30}};
    pass.wrongTimes = {299, 301};
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "pass.l1b", test::MakeLevel1bPass(pass));
    const PassDescription described = DescribePassWithPlaces(folder.Path(), "pass.l1b");
    EXPECT_EQ(described.badLines, (std::vector<std::int32_t>{299, 301}));
    ASSERT_TRUE(PlacesOf(described).track);
    EXPECT_EQ(PlacesOf(described).track->placedLines, 598);

    GroundTrackBuilder expected(600);
    for (std::int32_t line = 1; line <= 600; ++line)
        if (line != 299 && line != 301)
            expected.Add(line, TiePointsRead(described, line));
    const auto track = expected.Track();
    EXPECT_EQ(PlacesOf(described).track->outline.size(), track->outline.size());
    EXPECT_DOUBLE_EQ(PlacesOf(described).track->south, track->south);
    EXPECT_DOUBLE_EQ(PlacesOf(described).track->north, track->north);
}

// Read from a file: the lines that carry places make the track, a line flagged as having none
// is left out, and a file of another kind has no track.
TEST(GroundTrack, ReadFromALevel1bPass)
{
    constexpr std::int64_t kRecord = 15872;
    test::SyntheticPass made;
    made.lines = 10;
    made.picture = false;
    std::string bytes = test::MakeLevel1bPass(made);
    for (int line = 1; line <= 10; ++line) {
        const auto record = static_cast<std::size_t>(line * kRecord);
        // 1.1 km a line, as the nadir moves.
        const TiePoints ties = AlongLatitude(40 + line / 100.0, -10, 20);
        for (std::size_t i = 0; i < ties.size(); ++i) {
            PutU32BE(bytes, record + 640 + 8 * i,
                     static_cast<std::uint32_t>(std::lround(ties[i].latitude * 1e4)));
            PutU32BE(bytes, record + 644 + 8 * i,
                     static_cast<std::uint32_t>(std::lround(ties[i].longitude * 1e4)));
        }
        if (line == 10)
            PutU32BE(bytes, record + 24, 1u << 27); // no earth location
    }
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "pass.l1b", bytes);
    test::WriteWholeFile(folder / "pass.hpt", test::MakePassFile(13864, 11));
    const auto track = PlacesOf(DescribePassWithPlaces(folder.Path(), "pass.l1b")).track;
    ASSERT_TRUE(track);
    EXPECT_EQ(track->placedLines, 9);
    EXPECT_TRUE(track->northbound);
    EXPECT_NEAR(track->first.place.latitude, 40.01, 1e-9);
    EXPECT_EQ(track->last.line, 9);
    EXPECT_NEAR(track->last.place.latitude, 40.09, 1e-9);
    EXPECT_FALSE(PlacesOf(DescribePassWithPlaces(folder.Path(), "pass.hpt")).track);
}

} // namespace
} // namespace orbanex
