#include "cropprocess.h"
#include "errortext.h"
#include "linuxonly.h"
#include "scratchfolder.h"
#include "syntheticpass.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

using test::Crop;
constexpr std::size_t kRecord = 15872;

// A noisy southbound pass from 70 N down the meridian of 20 E, its first and last lines the
// noise of a station before the rise and after the set: their places are anywhere.
test::SyntheticPass NoisyPass()
{
    test::SyntheticPass pass;
    pass.lines = 1800;
    pass.picture = false;
    pass.places = true;
    pass.noisy = {1, 2, 3, 4, 5, 1796, 1797, 1798, 1799, 1800};
    return pass;
}

// The lines --info says a crop to the region keeps, start and end as --end gives it.
std::pair<int, int> RegionLines(const std::string& folder, const std::vector<std::string>& args)
{
    std::vector<std::string> info{"--info", "--json"};
    info.insert(info.end(), args.begin(), args.end());
    const test::ProcessResult result = Crop(info, folder);
    const auto number = [&](const std::string& name) {
        const auto at = result.out.find("\"" + name + "\":");
        return at == std::string::npos ? 0 : std::atoi(result.out.c_str() + at + name.size() + 3);
    };
    return {number("region_start"), number("region_end")};
}

// The crop holds the header and the lines whose scans cross the region, as --info said, with
// the margin's lines on either side; a pass the region misses, or one without places, is reported
// and nothing is written for it while the others are cropped.
TEST(RegionCrop, KeepsTheLinesOverTheRegion)
{
    test::ScratchFolder folder;
    const std::string bytes = test::MakeLevel1bPass(NoisyPass());
    test::WriteWholeFile(folder / "pass.hrp", bytes);
    test::SyntheticPass frames = NoisyPass();
    frames.places = false;
    test::WriteWholeFile(folder / "pass.hpt", test::MakeFramePass(frames));

    const auto [start, end] = RegionLines(folder.Path(), {"--region", "62,0,63,40", "pass.hrp"});
    // A tenth of a degree is a little over ten lines; the swath's edges bend south of its nadir.
    EXPECT_GT(start, 500);
    EXPECT_LT(start, 700);
    EXPECT_GT(end, 800);
    EXPECT_LT(end, 900);

    // The same box drawn in GeoJSON keeps the same lines.
    test::WriteWholeFile(
        folder / "box.geojson",
        R"({"type":"Polygon","coordinates":[[[0,62],[40,62],[40,63],[0,63],[0,62]]]})");
    EXPECT_EQ(RegionLines(folder.Path(), {"--region", "box.geojson", "pass.hrp"}),
              std::make_pair(start, end));
    // A file that is not there says so, misspelt or a link to nothing; numbers that are no box
    // say what a region is.
#ifndef _WIN32
    std::filesystem::create_symlink("gone.geojson", folder / "dangling.geojson");
#endif
    const struct {
        const char* region;
        const char* error;
    } refused[] = {
        {"nowhere.geojson", "--region: 'nowhere.geojson': " ORBANEX_NOT_FOUND_WORDS},
        {"bxo.geojson", "--region: 'bxo.geojson': " ORBANEX_NOT_FOUND_WORDS},
#ifndef _WIN32
        {"dangling.geojson", "--region: 'dangling.geojson': " ORBANEX_NOT_FOUND_WORDS},
#endif
        {"62,0,63", "--region: '62,0,63' is not a region: give SOUTH,WEST,NORTH,EAST in degrees "
                    "or a GeoJSON file"},
    };
    for (const auto& c : refused) {
        const test::ProcessResult result = Crop({"--region", c.region, "pass.hrp"}, folder.Path());
        EXPECT_EQ(result.status, 2) << c.region;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    }

    const test::ProcessResult crop =
        Crop({"--region", "62,0,63,40", "--margin", "2.5", "pass.hrp", "pass.hpt"}, folder.Path());
    EXPECT_EQ(crop.status, 1);
    EXPECT_NE(crop.err.find("pass.hpt: not cropped to the region: its records carry no positions"),
              std::string::npos)
        << crop.err;
    const std::string name =
        "pass-" + std::to_string(start - 15) + "-" + std::to_string(end + 15) + "-crop.hrp";
    const std::string kept = test::ReadWholeFile(folder / name);
    EXPECT_EQ(kept, bytes.substr(0, kRecord) +
                        bytes.substr(static_cast<std::size_t>(start - 15) * kRecord,
                                     static_cast<std::size_t>(end - start + 30) * kRecord));

    // Over the date line, and past the pass's ends: the margin stops at its first line.
    // A pass the region misses is reported, and is no failure.
    const test::ProcessResult missed =
        Crop({"--region", "60,170,70,-170", "pass.hrp"}, folder.Path());
    EXPECT_EQ(missed.status, 0);
    EXPECT_NE(missed.err.find("pass.hrp: not cropped to the region: no scan of it crosses the "
                              "region"),
              std::string::npos)
        << missed.err;
    EXPECT_EQ(missed.err.find("note:"), std::string::npos) << missed.err;
    // The box typed in GDAL's order, WEST,SOUTH,EAST,NORTH, misses, and says which it takes.
    const std::string note = "note: --region takes SOUTH,WEST,NORTH,EAST; read as WEST,SOUTH,"
                             "EAST,NORTH, as GDAL and GeoJSON's bbox give a box, 0,62,40,63 "
                             "would cross this pass";
    for (const char* command : {"--region", "--info"}) {
        std::vector<std::string> args{"--region", "0,62,40,63", "pass.hrp", "pass.hrp"};
        if (std::string(command) == "--info")
            args.insert(args.begin(), "--info");
        const test::ProcessResult habit = Crop(args, folder.Path());
        EXPECT_EQ(habit.status, 0) << command;
        const std::size_t at = habit.err.find(note);
        EXPECT_NE(at, std::string::npos) << command << ": " << habit.err;
        // Once a run.
        EXPECT_EQ(habit.err.find(note, at + 1), std::string::npos) << habit.err;
    }
    const auto [north, northEnd] =
        RegionLines(folder.Path(), {"--region", "69,0,80,40", "pass.hrp"});
    EXPECT_EQ(north, 6);
    EXPECT_EQ(RegionLines(folder.Path(), {"--region", "69,0,80,40", "--margin", "60", "pass.hrp"}),
              std::make_pair(1, northEnd + 360));
    // With --clean the margin's noise before the rise is left out.
    const test::ProcessResult clean =
        Crop({"--region", "69,0,80,40", "--margin", "60", "--clean", "pass.hrp"}, folder.Path());
    EXPECT_EQ(clean.status, 0) << clean.err;
    EXPECT_TRUE(std::filesystem::exists(folder /
                                        ("pass-6-" + std::to_string(northEnd + 360) + "-crop.hrp")))
        << clean.out;
}

// The outline goes where it is named, or to the standard output; it replaces an earlier outline
// but not the pass nor another file; a pass without places has none.
TEST(Footprint, WrittenOnlyWhereItMay)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(NoisyPass()));
    test::SyntheticPass frames = NoisyPass();
    frames.places = false;
    test::WriteWholeFile(folder / "pass.hpt", test::MakeFramePass(frames));
    test::WriteWholeFile(folder / "notes.json", "{\"mine\":1}");
    test::SyntheticPass one = NoisyPass();
    one.lines = 1;
    one.noisy.clear();
    test::WriteWholeFile(folder / "one.hrp", test::MakeLevel1bPass(one));

    const test::ProcessResult written =
        Crop({"--footprint", "out.geojson", "pass.hrp"}, folder.Path());
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "wrote out.geojson\n");
    const std::string outline = test::ReadWholeFile(folder / "out.geojson");
    EXPECT_EQ(outline.rfind("{\"type\":\"Feature\",", 0), 0u) << outline;
    EXPECT_NE(outline.find("\"geometry\":{\"type\":\"Polygon\""), std::string::npos);
    const test::ProcessResult again =
        Crop({"--footprint", "out.geojson", "pass.hrp"}, folder.Path());
    EXPECT_EQ(again.status, 0) << again.err;
    const test::ProcessResult toOutput = Crop({"--footprint", "-", "pass.hrp"}, folder.Path());
    EXPECT_EQ(toOutput.out, outline);

    const struct {
        std::vector<std::string> args;
        std::string error;
    } refused[] = {
        {{"--footprint", "notes.json", "pass.hrp"},
         "pass.hrp: cannot write its footprint notes.json: it exists and is not an outline "
         "orbanex-crop wrote; not replaced"},
        {{"--footprint", "pass.hrp", "pass.hrp"},
         "pass.hrp: cannot write its footprint pass.hrp: it is the pass being outlined; not "
         "replaced"},
        {{"--footprint", "frames.geojson", "pass.hpt"},
         "pass.hpt: no footprint: its records carry no positions"},
        {{"--footprint", "one.geojson", "one.hrp"},
         "one.hrp: no footprint: fewer than two of its lines are placed"},
    };
    for (const auto& c : refused) {
        const test::ProcessResult result = Crop(c.args, folder.Path());
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
    }
    EXPECT_EQ(test::ReadWholeFile(folder / "notes.json"), "{\"mine\":1}");
    EXPECT_EQ(
        test::FolderNames(folder.Path()),
        (std::vector<std::string>{"notes.json", "one.hrp", "out.geojson", "pass.hpt", "pass.hrp"}));
}

#ifdef _WIN32
ORBANEX_LINUX_ONLY(StandardOutput, "a shell to close the standard output")
#else
// An outline or a picture sent to a standard output the program was started without goes
// nowhere: it says so and fails.
TEST(StandardOutput, ClosedIsRefusedForAnOutlineOrAPicture)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(NoisyPass()));
    for (const char* option : {"--footprint", "--quicklook"}) {
        const test::ProcessResult result =
            test::RunProcess({"/bin/sh", "-c", "exec \"$0\" \"$@\" >&-", test::kCropProgram, option,
                              "-", "pass.hrp"},
                             folder.Path());
        EXPECT_EQ(result.status, 1) << option;
        EXPECT_NE(result.err.find("the standard output is closed"), std::string::npos)
            << option << ": " << result.err;
    }
}
#endif

} // namespace
} // namespace orbanex
