#include "childprocess.h"
#include "passfile/bytefields.h"
#include "passfile/utctime.h"
#include "passfiles.h"
#include "scratchfolder.h"
#include "syntheticpass.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

const std::string kProgram = ORBANEX_CROP_BINARY;
constexpr std::size_t kRecord = 15872;

test::ProcessResult Crop(const std::vector<std::string>& args, const std::string& folder)
{
    std::vector<std::string> argv{kProgram};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::RunProcess(argv, folder);
}

test::SyntheticPass SixtyLines()
{
    test::SyntheticPass pass;
    pass.lines = 60;
    return pass;
}

TEST(PassContent, InfoTellsWhatTheContentSays)
{
    test::ScratchFolder folder;
    test::SyntheticPass made = SixtyLines();
    made.archiveHeader = true;
    made.gapAfter = 30;
    made.gapLines = 12;
    made.doNotUse = {7, 8, 9, 41};
    made.partialBytes = 300;
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    made.archiveHeader = false;
    made.partialBytes = 0;
    test::WriteWholeFile(folder / "M03_2012-06-24-1200.hpt", test::MakeFramePass(made));

    const test::ProcessResult text =
        Crop({"--info", "pass.hrp", "M03_2012-06-24-1200.hpt"}, folder.Path());
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "pass.hrp: kind 1, 15872-byte records, 60 lines, 0:10\n"
                        "  spacecraft: NOAA-19\n"
                        "  layout: archive header, header record\n"
                        "  start_time: 2012-06-24T12:00:00.000Z\n"
                        "  end_time: 2012-06-24T12:00:11.833Z\n"
                        "  partial last record: 300 bytes, not a line\n"
                        "  time gaps: 1, longest 2.000 s\n"
                        "  clean part: lines 10 to 60 (0:01 to 0:10), 1 bad line\n"
                        "  do not use: lines 7-9, 41\n"
                        "M03_2012-06-24-1200.hpt: kind 4, 13864-byte records, 60 lines, 0:10\n"
                        "  spacecraft: NOAA-19\n"
                        "  layout: no header record\n"
                        "  start_time: 2012-06-24T12:00:00.000Z\n"
                        "  end_time: 2012-06-24T12:00:11.833Z\n"
                        "  year from: file name\n"
                        "  time gaps: 1, longest 2.000 s\n"
                        "  clean part: lines 1 to 60 (0:00 to 0:10), 0 bad lines\n");

    const test::ProcessResult json = Crop({"--info", "--json", "pass.hrp"}, folder.Path());
    EXPECT_EQ(json.out, "{\"file\":\"pass.hrp\",\"kind\":1,\"record_size\":15872,\"lines\":60,"
                        "\"duration\":\"0:10\",\"layout\":\"archive header, header record\","
                        "\"header_bytes\":16384,\"partial_bytes\":300,\"spacecraft\":\"NOAA-19\","
                        "\"start_time\":\"2012-06-24T12:00:00.000Z\","
                        "\"end_time\":\"2012-06-24T12:00:11.833Z\",\"year_from\":\"records\","
                        "\"gaps\":1,\"longest_gap_s\":2.000,\"time_steps_back\":[],"
                        "\"do_not_use\":[[7,9],[41,41]],\"clean_start\":10,\"clean_end\":61,"
                        "\"bad_lines\":4}\n");
}

// --clean crops the clean part of the range, named as any crop of those lines; a pass whose
// lines get no verdict, or have no clean part, is refused and nothing is written.
TEST(PassContent, CleanKeepsTheCleanPart)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 120;
    for (std::int32_t line = 1; line <= 10; ++line)
        made.noisy.push_back(line);
    for (std::int32_t line = 111; line <= 120; ++line)
        made.noisy.push_back(line);
    const std::string source = test::MakeLevel1bPass(made);
    test::WriteWholeFile(folder / "pass.hrp", source);
    test::WriteWholeFile(folder / "plain.hrp", test::MakePassFile(kRecord, 20));
    made.noisy.clear();
    for (std::int32_t line = 1; line <= 120; ++line)
        made.doNotUse.push_back(line);
    test::WriteWholeFile(folder / "unusable.hrp", test::MakeLevel1bPass(made));

    const test::ProcessResult info = Crop({"--info", "--json", "pass.hrp"}, folder.Path());
    EXPECT_NE(info.out.find("\"clean_start\":11,\"clean_end\":111,\"bad_lines\":20}"),
              std::string::npos)
        << info.out;

    const test::ProcessResult whole = Crop({"--clean", "pass.hrp"}, folder.Path());
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_TRUE(test::ReadWholeFile(folder / "pass-11-111-crop.hrp") ==
                test::RecordsOf(source, kRecord, 0, 1) + test::RecordsOf(source, kRecord, 11, 111));
    const test::ProcessResult ranged =
        Crop({"--clean", "--start", "50", "--end", "116", "pass.hrp"}, folder.Path());
    EXPECT_EQ(ranged.status, 0) << ranged.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "pass-50-111-crop.hrp"));

    const auto before = test::FolderNames(folder.Path());
    struct Refusal {
        const char* file;
        const char* message;
    };
    for (const Refusal& refusal :
         {Refusal{"plain.hrp", "plain.hrp: no verdict on the lines of this layout"},
          Refusal{"unusable.hrp", "unusable.hrp: no clean part: every line of the range is bad"}}) {
        const test::ProcessResult refused = Crop({"--clean", refusal.file}, folder.Path());
        EXPECT_EQ(refused.status, 1) << refusal.file;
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

struct UtcCase {
    const char* name;
    std::vector<std::string> args;
    const char* output;
};

void PrintTo(const UtcCase& c, std::ostream* out)
{
    *out << c.name;
}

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

struct UtcError {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;
};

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
        UtcError{
            "WithStart", {"--start", "3", "--from-utc", "12:00:01", "pass.hrp"}, 2, "excludes"}));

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
    made.startMs = *UtcFromDayOfYear(2012, 176, 43'170'000); // 11:59:30
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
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
    ASSERT_EQ(crop.size(), plain.size());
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
    EXPECT_TRUE(test::ReadWholeFile(folder / "pass-2-5-crop.hpt") ==
                frames.substr(2 * 13864, 3 * 13864));
}

// Where the header cannot be rewritten with certainty, nothing is written.
TEST(UpdateHeader, RefusesHeadersItCannotRead)
{
    test::ScratchFolder folder;
    std::string littleEndian = test::MakeLevel1bPass(SixtyLines());
    std::swap(littleEndian[84], littleEndian[85]);
    std::swap(littleEndian[86], littleEndian[87]);
    test::WriteWholeFile(folder / "swapped.hrp", littleEndian);
    test::WriteWholeFile(folder / "plain.hrp", test::MakePassFile(kRecord, 61));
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

} // namespace
} // namespace orbanex
