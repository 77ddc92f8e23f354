/*
 * End-to-end tests of the crop program: they build synthetic satellite passes, write them to a
 * scratch folder, run the program there through Crop and check its exit status, its printed text
 * and the files it leaves behind. Two layouts are used, level-1b records of 15872 bytes, where a
 * header record shifts line n to record n, and frames of 13864 bytes, where line n is record n -
 * 1. Lines come six a second, so a time converts to a line by hand, and crop names and --end give
 * the first line not kept. A pass is described by setting fields of a SyntheticPass before it is
 * turned into bytes; later changes reach only files made afterwards.
 */
#include "cropprocess.h"
#include "passfile/bytefields.h"
#include "passfile/utctime.h"
#include "passfiles.h"
#include "scratchfolder.h"
#include "stationnoise.h"
#include "syntheticpass.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

using test::Crop;
constexpr std::size_t kRecord = 15872;

// Sixty lines at 1/6 s span 12:00:00.000 to 12:00:09.833 unless the caller moves the start or the
// clock. The UTC cases and their expected line numbers below depend on this length.
test::SyntheticPass SixtyLines()
{
    test::SyntheticPass pass;
    pass.lines = 60;
    return pass;
}

// A noisy pass whose records carry their earth location: the nadir at its first, middle and last
// lines with a place to trust (a noisy line's is anywhere) and the box of its swath, one going
// south, one north over the pole.
TEST(PassContent, InfoGivesTheTrack)
{
    test::ScratchFolder folder;
    test::SyntheticPass south;
    south.lines = 1200;
    south.picture = false;
    south.places = true;
    // Five noisy lines leave 1200 - 5 = 1195 placed, and push the first and last trusted lines
    // inwards to 4 and 1198.
    south.noisy = {1, 2, 3, 1199, 1200};
    test::WriteWholeFile(folder / "south.hrp", test::MakeLevel1bPass(south));
    // Formats the generator's own position with the four decimals the program prints, so the
    // expected text follows from the same pass that was written and needs no typed coordinates.
    const auto nadir = [](const test::SyntheticPass& pass, std::int32_t line) {
        const auto [latitude, longitude] = pass.TiePoint(line, 25);
        char text[64];
        std::snprintf(text, sizeof text, "%.4f %.4f", latitude, longitude);
        return std::string(text);
    };
    const test::ProcessResult text = Crop({"--info", "south.hrp"}, folder.Path());
    EXPECT_NE(text.out.find("  track: southbound, 1195 of 1200 lines placed; nadir at line 4: " +
                            nadir(south, 4) + ", line 600: " + nadir(south, 600) +
                            ", line 1198: " + nadir(south, 1198) + "\n"),
              std::string::npos)
        << text.out;
    // The noise lies outside the swath's box: the box is the clean lines'.
    EXPECT_NE(text.out.find("  box: south 55.7"), std::string::npos) << text.out;

    // The copy keeps the noisy lines, which is why the first placed line is again 4 in the JSON.
    test::SyntheticPass north = south;
    north.northbound = true;
    north.latitude = 85;
    test::WriteWholeFile(folder / "north.l1b", test::MakeLevel1bPass(north));
    const test::ProcessResult json = Crop({"--info", "--json", "north.l1b"}, folder.Path());
    EXPECT_NE(json.out.find("\"track\":{\"direction\":\"northbound\",\"first\":{\"line\":4,"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"footprint_box\":{\"south\":"), std::string::npos);
    // A swath over the pole has no northern edge below 90 degrees and touches all longitudes, so
    // the box must run up to 90 and out to 180 rather than stop at the outermost positions seen.
    EXPECT_NE(json.out.find("\"north\":90.0000,\"east\":180.0000}"), std::string::npos) << json.out;
}

// Compares the whole report, as text and as JSON, so a changed word, order or number format fails
// here. The same pass goes through both layouts to show what each can and cannot state.
TEST(PassContent, InfoTellsWhatTheContentSays)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 600;
    made.picture = false;
    made.archiveHeader = true;
    made.gapAfter = 300;
    made.gapLines = 12;
    made.doNotUse = {7, 8, 9, 410};
    // Fewer bytes than a record: they must be reported as a remainder and must not raise the line
    // count to 601.
    made.partialBytes = 300;
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    // The frame file is made without an archive header or a trailing remainder. Its do-not-use
    // lines are still set in the description, yet its report counts no bad lines.
    made.archiveHeader = false;
    made.partialBytes = 0;
    // The date in the name matters: the report takes the year of this file from its name, where
    // the level-1b file takes it from its records.
    test::WriteWholeFile(folder / "M03_2012-06-24-1200.hpt", test::MakeFramePass(made));

    const test::ProcessResult text =
        Crop({"--info", "pass.hrp", "M03_2012-06-24-1200.hpt"}, folder.Path());
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out,
              "pass.hrp: kind 1, 15872-byte records, 600 lines, 1:40\n"
              "  spacecraft: NOAA-19\n"
              "  layout: archive header, header record\n"
              "  start_time: 2012-06-24T12:00:00.000Z\n"
              "  end_time: 2012-06-24T12:01:41.833Z\n"
              "  partial last record: 300 bytes, not a line\n"
              "  time gaps: 1, longest 2.000 s\n"
              "  bad lines: 4 of 600 in the pass\n"
              "  clean part: lines 10 to 600 (0:01 to 1:40), 1 bad line inside, 1 dropout "
              "(lines lost before line 301, 2.000 s)\n"
              "  track: none: its records carry no earth location\n"
              "  do not use: lines 7-9, 410\n"
              "M03_2012-06-24-1200.hpt: kind 4, 13864-byte records, 600 lines, 1:40\n"
              "  spacecraft: NOAA-19\n"
              "  layout: no header record\n"
              "  start_time: 2012-06-24T12:00:00.000Z\n"
              "  end_time: 2012-06-24T12:01:41.833Z\n"
              "  year from: file name\n"
              "  time gaps: 1, longest 2.000 s\n"
              "  bad lines: 0 of 600 in the pass\n"
              "  clean part: lines 1 to 600 (0:00 to 1:40), 0 bad lines inside, 1 dropout "
              "(lines lost before line 301, 2.000 s)\n"
              "  track: none: its records carry no positions\n");

    // The JSON ends the clean part at 601, the first line after it, where the text says 600; the
    // do_not_use pairs include both ends, so a single line is [410,410]. The 16384 header bytes
    // are the 512-byte archive header plus one record of 15872.
    const test::ProcessResult json = Crop({"--info", "--json", "pass.hrp"}, folder.Path());
    EXPECT_EQ(
        json.out,
        "{\"file\":\"pass.hrp\",\"error\":null,\"kind\":1,\"kind_name\":\"hrp\",\"record_size\":"
        "15872,\"lines\":600,"
        "\"duration\":\"1:40\",\"duration_s\":100.000,\"layout\":\"archive header, header record\","
        "\"header_bytes\":16384,\"partial_bytes\":300,\"spacecraft\":\"NOAA-19\","
        "\"start_time\":\"2012-06-24T12:00:00.000Z\","
        "\"end_time\":\"2012-06-24T12:01:41.833Z\",\"year_from\":\"records\","
        "\"gaps\":1,\"longest_gap_s\":2.000,\"time_steps_back\":[],"
        "\"do_not_use\":[[7,9],[410,410]],\"clean_start\":10,\"clean_end\":601,"
        "\"clean_bad_lines\":1,\"clean_dropouts\":[{\"line\":301,\"lines\":0,"
        "\"seconds\":2.000}],\"no_clean_part\":null,\"bad_lines\":4,"
        "\"track\":null,\"footprint_box\":null,"
        "\"no_track\":\"its records carry no earth location\",\"orbit\":null}\n");
}

// --clean crops the clean part of the range, named as any crop of those lines; a pass whose
// lines get no verdict, or have no clean part, is refused, says why, and nothing is written.
TEST(PassContent, CleanKeepsTheCleanPart)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 1200;
    made.picture = false;
    for (std::int32_t line = 1; line <= 100; ++line)
        made.noisy.push_back(line);
    for (std::int32_t line = 1101; line <= 1200; ++line)
        made.noisy.push_back(line);
    // The bytes are kept so that the crop can be compared with slices of its source.
    const std::string source = test::MakeLevel1bPass(made);
    test::WriteWholeFile(folder / "pass.hrp", source);
    test::WriteWholeFile(folder / "plain.hrp", test::MakePassFile(kRecord, 20));
    // The same description is turned from noisy ends into a pass without noise whose 1200 lines
    // are all marked do not use, which leaves no clean part at all. It must come after pass.hrp is
    // written.
    made.noisy.clear();
    for (std::int32_t line = 1; line <= 1200; ++line)
        made.doNotUse.push_back(line);
    test::WriteWholeFile(folder / "unusable.hrp", test::MakeLevel1bPass(made));

    const test::ProcessResult info = Crop({"--info", "--json", "pass.hrp"}, folder.Path());
    EXPECT_NE(info.out.find("\"clean_start\":101,\"clean_end\":1101,\"clean_bad_lines\":0,"
                            "\"clean_dropouts\":[],\"no_clean_part\":null,\"bad_lines\":200,"),
              std::string::npos)
        << info.out;

    const test::ProcessResult whole = Crop({"--clean", "pass.hrp"}, folder.Path());
    EXPECT_EQ(whole.status, 0) << whole.err;
    // The expected crop is the header record, record 0, followed by records 101 to 1100. Both
    // RecordsOf ranges stop before their second number, so 1000 lines are kept.
    EXPECT_TRUE(test::ReadWholeFile(folder / "pass-101-1101-crop.hrp") ==
                test::RecordsOf(source, kRecord, 0, 1) +
                    test::RecordsOf(source, kRecord, 101, 1101));
    // The asked range and the clean part are intersected: 500 to 1150 with 101 to 1101 gives 500
    // to 1101, so the start comes from the option and the end from the noise.
    const test::ProcessResult ranged =
        Crop({"--clean", "--start", "500", "--end", "1150", "pass.hrp"}, folder.Path());
    EXPECT_EQ(ranged.status, 0) << ranged.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "pass-500-1101-crop.hrp"));

    // Taken after the two successful crops, so their files belong to the expected listing and only
    // something written by a refused run can change it.
    const auto before = test::FolderNames(folder.Path());
    // The arguments that follow --clean, and a part of the message the run must print on its error
    // stream.
    struct Refusal {
        std::vector<std::string> args;
        const char* message;
    };
    const std::vector<Refusal> refusals{
        {{"plain.hrp"}, "plain.hrp: no verdict on the lines of this layout"},
        {{"unusable.hrp"}, "unusable.hrp: no clean part: every line is bad"},
        {{"--start", "5", "--end", "5", "pass.hrp"}, "pass.hrp: no clean part: the range is empty"},
        {{"--start", "1000", "pass.hrp"},
         "pass.hrp: no clean part: fewer than 360 lines (1:00) lie clear of noise"},
    };
    for (const Refusal& refusal : refusals) {
        std::vector<std::string> args{"--clean"};
        args.insert(args.end(), refusal.args.begin(), refusal.args.end());
        const test::ProcessResult refused = Crop(args, folder.Path());
        EXPECT_EQ(refused.status, 1) << refusal.message;
        EXPECT_NE(refused.err.find(refusal.message), std::string::npos) << refused.err;
    }
    EXPECT_EQ(test::FolderNames(folder.Path()), before);
}

// Lines 31 to 60 restart 3 s back, at 12:00:02: the times 12:00:02 to 12:00:04.833 are those of
// two stretches of lines. A range that names one stretch is cropped; one the times do not pin
// down is refused rather than cropped with lines that were not asked for.
TEST(PassContent, AClockThatStepsBack)
{
    test::ScratchFolder folder;
    test::SyntheticPass made = SixtyLines();
    made.clockStepAfter = 30;
    made.clockStepMs = -3000;
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    const test::ProcessResult info = Crop({"--info", "pass.hrp"}, folder.Path());
    EXPECT_NE(info.out.find("\n  time steps back: 1, at line 31\n"), std::string::npos) << info.out;
    EXPECT_NE(
        Crop({"--info", "--json", "pass.hrp"}, folder.Path()).out.find("\"time_steps_back\":[31]"),
        std::string::npos);

    // A time range and the crop it should give; the file name is added by the loop.
    struct StepCase {
        std::vector<std::string> args;
        const char* output; // nullptr: refused
    };
    for (const StepCase& c :
         {StepCase{{"--from-utc", "12:00:05.5"}, "pass-52-61-crop.hrp"},
          StepCase{{"--to-utc", "12:00:01"}, "pass-1-8-crop.hrp"},
          StepCase{{"--from-utc", "12:00:02.5", "--to-utc", "12:00:03"}, nullptr},
          StepCase{{"--to-utc", "12:00:03"}, nullptr},
          StepCase{{"--from-utc", "12:00:01", "--to-utc", "12:00:06"}, nullptr}}) {
        std::vector<std::string> args = c.args;
        args.push_back("pass.hrp");
        const test::ProcessResult result = Crop(args, folder.Path());
        if (c.output) {
            EXPECT_EQ(result.status, 0) << args[1] << result.err;
            EXPECT_TRUE(std::filesystem::exists(folder / c.output)) << c.output;
            // Removing the crop puts the folder back to the source alone, so the listing check
            // after both branches holds for a crop and a refusal alike and the next case starts
            // fresh.
            std::filesystem::remove(folder / c.output);
        } else {
            EXPECT_EQ(result.status, 1) << args[1];
            EXPECT_NE(result.err.find("pass.hrp: its clock steps back at line 31, so its times "
                                      "repeat"),
                      std::string::npos)
                << result.err;
        }
        EXPECT_EQ(test::FolderNames(folder.Path()), std::vector<std::string>{"pass.hrp"});
    }
}

// One accepted time range. The args leave out the input file, which the test appends, and output
// is the only file the run may add.
struct UtcCase {
    const char* name;
    std::vector<std::string> args;
    const char* output;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// place of the struct's raw bytes, so it must stay in the same namespace as UtcCase.
void PrintTo(const UtcCase& c, std::ostream* out)
{
    *out << c.name;
}

// Holds no state: the test body makes its own folder and pass for each case, so no case depends on
// another.
class UtcRange : public testing::TestWithParam<UtcCase> {};

// Lines are 1/6 s apart from 12:00:00.000: line n at (n - 1) / 6 s.
TEST_P(UtcRange, KeepsTheLinesInsideTheTimes)
{
    const UtcCase& c = GetParam();
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(SixtyLines()));
    std::vector<std::string> args = c.args;
    args.push_back("pass.hrp");
    const test::ProcessResult result = Crop(args, folder.Path());
    EXPECT_EQ(result.status, 0) << result.err;
    // Compares the full listing, so an extra file fails too. The order counts: the crop comes
    // first because '-' sorts before '.' in "pass-" and "pass.".
    EXPECT_EQ(test::FolderNames(folder.Path()), (std::vector<std::string>{c.output, "pass.hrp"}));
}

INSTANTIATE_TEST_SUITE_P(
    Times, UtcRange,
    testing::Values(
        UtcCase{
            "TimesOfDay", {"--from-utc", "12:00:01", "--to-utc", "12:00:02"}, "pass-7-14-crop.hrp"},
        UtcCase{"BetweenLines",
                {"--from-utc", "12:00:01.1", "--to-utc", "12:00:01.9"},
                "pass-8-13-crop.hrp"},
        UtcCase{"DateAndTime", {"--from-utc", "2012-06-24T12:00:05.000Z"}, "pass-31-61-crop.hrp"},
        UtcCase{"OnlyTheEnd", {"--to-utc", "2012-06-24 12:00:00.500"}, "pass-1-5-crop.hrp"},
        UtcCase{"WithLineNumbers",
                {"--start", "10", "--to-utc", "12:00:09.833"},
                "pass-10-61-crop.hrp"}));

// One rejected command. Unlike UtcCase, args already name the file, because one case needs the
// plain one. In these cases status 2 means the options themselves are wrong, and 1 that they do
// not fit the file.
struct UtcError {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;
};

// Names the case in failure output, as the overload for UtcCase does.
void PrintTo(const UtcError& c, std::ostream* out)
{
    *out << c.name;
}

class UtcRangeErrors : public testing::TestWithParam<UtcError> {};

TEST_P(UtcRangeErrors, AreClearAndWriteNothing)
{
    const UtcError& c = GetParam();
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(SixtyLines()));
    test::WriteWholeFile(folder / "plain.hrp", test::MakePassFile(kRecord, 61));
    const test::ProcessResult result = Crop(c.args, folder.Path());
    EXPECT_EQ(result.status, c.status);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    // Two files went in, and a count of two means that no crop, not even a partial one, was left.
    EXPECT_EQ(test::FolderNames(folder.Path()).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, UtcRangeErrors,
    testing::Values(
        UtcError{"NoTimes",
                 {"--from-utc", "12:00:01", "plain.hrp"},
                 1,
                 "plain.hrp: its lines carry no UTC times that pass their checks"},
        UtcError{"BeforeThePass",
                 {"--from-utc", "11:59:59", "pass.hrp"},
                 1,
                 "--from-utc 11:59:59 is outside the pass's times, 2012-06-24T12:00:00.000Z to "
                 "2012-06-24T12:00:09.833Z"},
        UtcError{"AnotherDay",
                 {"--to-utc", "2012-06-25T12:00:05Z", "pass.hrp"},
                 1,
                 "--to-utc 2012-06-25T12:00:05Z is outside the pass's times"},
        UtcError{"NoLineBetween",
                 {"--from-utc", "12:00:01.1", "--to-utc", "12:00:01.15", "pass.hrp"},
                 1,
                 "no line lies between 12:00:01.1 and 12:00:01.15"},
        UtcError{"NotATime",
                 {"--from-utc", "12:60:00", "pass.hrp"},
                 2,
                 "--from-utc: '12:60:00' is not a UTC time"},
        UtcError{"WithStart",
                 {"--start", "3", "--from-utc", "12:00:01", "pass.hrp"},
                 2,
                 "cannot be given together"}));

// Cuts out a text field for comparison. A start beyond the end throws, and a field that runs past
// the end comes back shorter, so it then fails its comparison.
std::string Field(const std::string& bytes, std::size_t at, std::size_t size)
{
    return bytes.substr(at, size);
}

// The crop describes itself; every byte but the rewritten fields is the plain crop's.
TEST(UpdateHeader, MakesALevel1bCropDescribeItself)
{
    test::ScratchFolder folder;
    test::SyntheticPass made = SixtyLines();
    made.archiveHeader = true;
    // Day 176 of the leap year 2012 is 24 June, and 43,170,000 ms is 11:59:30. The start is moved
    // before noon, so the cropped lines lie wholly within 11:59.
    made.startMs = *UtcFromDayOfYear(2012, 176, 43'170'000); // 11:59:30
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    // Both crops are named pass-21-41-crop.hrp, so the plain one needs a folder of its own or one
    // run would collide with the other.
    std::filesystem::create_directory(folder / "plain");
    ASSERT_EQ(
        Crop({"--start", "21", "--end", "41", "--output-dir", "plain", "pass.hrp"}, folder.Path())
            .status,
        0);
    const test::ProcessResult result =
        Crop({"--start", "21", "--end", "41", "--update-header", "pass.hrp"}, folder.Path());
    ASSERT_EQ(result.status, 0) << result.err;

    std::string crop = test::ReadWholeFile(folder / "pass-21-41-crop.hrp");
    const std::string plain = test::ReadWholeFile(folder / "plain/pass-21-41-crop.hrp");
    // Equal sizes are required before going on: the restoring below copies by the same offset in
    // both files and would otherwise shift or cut bytes.
    ASSERT_EQ(crop.size(), plain.size());
    // Length of the archive header. Offsets written as header + n count from the start of the
    // level-1b header record; bare offsets below 512 lie in the archive header.
    const std::size_t header = 512;
    const std::int64_t first = made.TimeOf(21); // 11:59:33.333
    const std::int64_t last = made.TimeOf(40);  // 11:59:36.500
    EXPECT_EQ(U16BE(crop, header + 128), 20u);
    EXPECT_EQ(U32BE(crop, header + 80), static_cast<std::uint32_t>(DaysSince1950(first)));
    EXPECT_EQ(U16BE(crop, header + 84), 2012u);
    EXPECT_EQ(U16BE(crop, header + 86), 176u);
    EXPECT_EQ(U32BE(crop, header + 88), static_cast<std::uint32_t>(first % kMsPerDay));
    EXPECT_EQ(U32BE(crop, header + 100), static_cast<std::uint32_t>(last % kMsPerDay));
    EXPECT_EQ(Field(crop, header + 22, 42), "NSS.HRPT.NP.D12176.S1159.E1159.B1234567.GC");
    EXPECT_EQ(Field(crop, 30, 42), "NSS.HRPT.NP.D12176.S1159.E1159.B1234567.GC");
    EXPECT_EQ(Field(crop, 74, 1), "S");
    EXPECT_EQ(Field(crop, 89, 7), "1159001");
    // The source counted its header record with its 60 lines: so does the crop.
    EXPECT_EQ(Field(crop, 187, 6), "000021");
    for (std::uint32_t n = 1; n <= 20; ++n)
        EXPECT_EQ(U16BE(crop, header + n * kRecord), n);

    // Put the rewritten fields back as the plain crop has them: nothing else differs.
    const auto restore = [&](std::size_t at, std::size_t size) {
        crop.replace(at, size, plain.substr(at, size));
    };
    // The list is the full set of header bytes --update-header may touch; a change anywhere else
    // survives to the final comparison and fails it. The 24 bytes from header + 80 reach to 103
    // and so take in the start fields and the end's milliseconds at 100.
    for (const auto& [at, size] :
         std::vector<std::pair<std::size_t, std::size_t>>{{30, 42},
                                                          {74, 1},
                                                          {89, 7},
                                                          {187, 6},
                                                          {header + 22, 42},
                                                          {header + 80, 24},
                                                          {header + 128, 2}})
        restore(at, size);
    for (std::size_t n = 1; n <= 20; ++n)
        restore(header + n * kRecord, 2);
    EXPECT_TRUE(crop == plain);
}

// A file with nothing to update is no error: the run says so on its normal output, exits with 0
// and still writes the crop, identical to the source frames.
TEST(UpdateHeader, ChangesNothingWhereNothingStatesACount)
{
    test::ScratchFolder folder;
    const std::string frames = test::MakeFramePass(SixtyLines());
    test::WriteWholeFile(folder / "pass.hpt", frames);
    const test::ProcessResult result =
        Crop({"--start", "2", "--end", "5", "--update-header", "pass.hpt"}, folder.Path());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("pass.hpt: nothing in it states a count of lines or a time; "
                              "--update-header changes nothing"),
              std::string::npos)
        << result.out;
    // Without a header record, line n is record n - 1.
    EXPECT_TRUE(test::ReadWholeFile(folder / "pass-2-5-crop.hpt") ==
                frames.substr(1 * 13864, 3 * 13864));
}

// Where the header cannot be rewritten with certainty, nothing is written.
TEST(UpdateHeader, RefusesHeadersItCannotRead)
{
    test::ScratchFolder folder;
    std::string littleEndian = test::MakeLevel1bPass(SixtyLines());
    // Only the year and the day of year are swapped, while the other fields stay as made. Read as
    // the rest is, 2012 (07DC in hex) becomes DC07, or 56327, and day 176 becomes 45056, so the
    // fields contradict each other about the byte order.
    std::swap(littleEndian[84], littleEndian[85]);
    std::swap(littleEndian[86], littleEndian[87]);
    test::WriteWholeFile(folder / "swapped.hrp", littleEndian);
    test::WriteWholeFile(folder / "plain.hrp", test::MakePassFile(kRecord, 61));
    // Two files in one run: the refusal of the first must not stop the second from being examined,
    // and the messages come in the order of the arguments.
    const test::ProcessResult result =
        Crop({"--update-header", "swapped.hrp", "plain.hrp"}, folder.Path());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "orbanex-crop: swapped.hrp: cannot update its header: the byte order of its "
              "level-1b header cannot be established\n"
              "orbanex-crop: plain.hrp: cannot update its header: its header is not that of a "
              "level-1b data set\n");
    EXPECT_EQ(test::FolderNames(folder.Path()).size(), 2u);
}

// A NOAA-19 pass of 2012-06-24 from 12:00, 12 minutes long, as a station records it: fading
// noise at both ends, blemishes, a time code out of the blue at line 2000, 5 s of lines lost
// after line 3000 and noise for its first frame.
test::NoisyPass StationPass()
{
    test::SyntheticPass clean;
    clean.lines = 4320;
    clean.picture = false;
    test::StationNoise noise;
    noise.risingLines = 300;
    noise.settingLines = 350;
    noise.blemishEvery = 500;
    noise.lostRuns = {{3000, 30}};
    noise.noisyFirstFrame = true;
    test::NoisyPass made = test::WithStationNoise(clean, noise);
    made.pass.wrongTimes.push_back(2000);
    return made;
}

// A file name with the function that turns a pass into that layout's bytes, so one pass can be
// tested in both layouts.
struct NoisyFile {
    const char* name;
    std::function<std::string(const test::SyntheticPass&)> make;
};

// The frame file again carries its date in its name, since its year is taken from there.
const NoisyFile kNoisyFiles[] = {{"pass.hrp", test::MakeLevel1bPass},
                                 {"M03_2012-06-24-1200.hpt", test::MakeFramePass}};

// What the pass says of itself comes from its good lines: noise and a corrupt time code move
// neither its spacecraft, its start, its gaps nor a UTC range.
TEST(NoisyPass, InfoAndUtcRangesComeFromTheGoodLines)
{
    const test::NoisyPass made = StationPass();
    for (const NoisyFile& file : kNoisyFiles) {
        test::ScratchFolder folder;
        test::WriteWholeFile(folder / file.name, file.make(made.pass));
        const test::ProcessResult info = Crop({"--info", "--json", file.name}, folder.Path());
        EXPECT_EQ(info.status, 0) << info.err;
        // Pieces of the JSON rather than the whole, so the two layouts can share one list. The end
        // time is matched to the second only.
        for (const char* said :
             {"\"spacecraft\":\"NOAA-19\"", "\"start_time\":\"2012-06-24T12:00:00.000Z\"",
              "\"end_time\":\"2012-06-24T12:12:04.", "\"gaps\":1,\"longest_gap_s\":5.000,",
              "\"time_steps_back\":[]"})
            EXPECT_NE(info.out.find(said), std::string::npos) << file.name << ": " << said << "\n"
                                                              << info.out;

        // 12:05:00 is line 1801, 12:06:00 line 2161; the corrupt time at line 2000 lies between.
        const test::ProcessResult minute =
            Crop({"--from-utc", "12:05:00", "--to-utc", "12:06:00", file.name}, folder.Path());
        EXPECT_EQ(minute.status, 0) << file.name << ": " << minute.err;
        EXPECT_NE(minute.out.find("-1801-2162-crop"), std::string::npos) << minute.out;
        EXPECT_NE(minute.out.find("(361 lines)"), std::string::npos) << minute.out;
        // In the noise, times follow from the good lines around it.
        const test::ProcessResult early =
            Crop({"--from-utc", "12:00:10", "--to-utc", "12:00:20", file.name}, folder.Path());
        EXPECT_NE(early.out.find("-61-122-crop"), std::string::npos) << early.out << early.err;
    }
}

// A frame file whose first frame is noise has no header record: every frame is a line, a crop
// holds the lines asked for and nothing more, and a whole-pass crop, and a crop of that, are the
// pass byte for byte.
TEST(NoisyPass, FrameFilesKeepEveryFrame)
{
    test::ScratchFolder folder;
    test::SyntheticPass clean;
    clean.lines = 1000;
    clean.picture = false;
    test::StationNoise noise;
    noise.risingLines = 100;
    noise.noisyFirstFrame = true;
    const std::string frames = test::MakeFramePass(test::WithStationNoise(clean, noise).pass);
    test::WriteWholeFile(folder / "h.hpt", frames);
    constexpr std::size_t kFrame = 13864;

    EXPECT_EQ(Crop({"--start", "100", "--end", "670", "h.hpt"}, folder.Path()).status, 0);
    EXPECT_TRUE(test::ReadWholeFile(folder / "h-100-670-crop.hpt") ==
                frames.substr(99 * kFrame, 570 * kFrame));

    EXPECT_EQ(Crop({"h.hpt"}, folder.Path()).status, 0);
    EXPECT_TRUE(test::ReadWholeFile(folder / "h-1-1001-crop.hpt") == frames);
    // Cropping a crop adds a second suffix to the name, and the bytes must not change: a frame
    // lost or repeated by one pass through the program would show here.
    EXPECT_EQ(Crop({"h-1-1001-crop.hpt"}, folder.Path()).status, 0);
    EXPECT_TRUE(test::ReadWholeFile(folder / "h-1-1001-crop-1-1001-crop.hpt") == frames);
}

// What is not done is refused, saying why, and nothing is written.
TEST(NoisyPass, OptionsThatDoNothingAreRefused)
{
    test::ScratchFolder folder;
    test::SyntheticPass made = SixtyLines();
    made.picture = false;
    test::WriteWholeFile(folder / "pass.hpt", test::MakeFramePass(made));
    const auto before = test::FolderNames(folder.Path());

    // The two options contradict each other whatever the file holds, so this is a usage error with
    // status 2.
    const test::ProcessResult clean = Crop({"--info", "--clean", "pass.hpt"}, folder.Path());
    EXPECT_EQ(clean.status, 2);
    EXPECT_NE(clean.err.find("--clean: crops the clean part; --info crops nothing and shows the "
                             "clean part already"),
              std::string::npos)
        << clean.err;
    // The options are valid here, but this frame file cannot supply the direction, so the run
    // fails with status 1. The final listing check also covers p.png, which must not appear.
    const test::ProcessResult northUp =
        Crop({"--quicklook", "p.png", "--north-up", "pass.hpt"}, folder.Path());
    EXPECT_EQ(northUp.status, 1);
    EXPECT_NE(northUp.err.find("pass.hpt: --north-up needs the direction the pass went: level-1b "
                               "records state it, and other passes take it from the orbit --tle "
                               "gives; not drawn"),
              std::string::npos)
        << northUp.err;
    EXPECT_EQ(test::FolderNames(folder.Path()), before);
}

} // namespace
} // namespace orbanex
