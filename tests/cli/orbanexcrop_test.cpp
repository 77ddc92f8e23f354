#include "crop/cropwriter.h"
#include "cropprocess.h"
#include "errortext.h"
#include "isolation.h"
#include "linuxonly.h"
#include "passfile/filekind.h"
#include "passfiles.h"
#include "plaincrop.h"
#include "scratchfolder.h"
#include "syntheticpass.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace orbanex {
namespace {

using test::Crop;

std::string MakePass(const std::string& path, std::int64_t recordSize, std::int64_t records)
{
    const std::string bytes = test::MakePassFile(recordSize, records);
    test::WriteWholeFile(path, bytes);
    return bytes;
}

struct RangeCase {
    const char* name;
    std::vector<std::string> args;
    std::int32_t start;
    std::int32_t end;
};

void PrintTo(const RangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class CropRanges : public testing::TestWithParam<RangeCase> {};

// The command line and the window's core give the same file under the same name.
TEST_P(CropRanges, MatchTheCoresCrop)
{
    const RangeCase& c = GetParam();
    test::ScratchFolder cli;
    test::ScratchFolder core;
    const std::string bytes = MakePass(cli / "pass.HPT", 13864, 2802);
    test::WriteWholeFile(core / "pass.HPT", bytes);

    std::vector<std::string> args = c.args;
    args.push_back("pass.HPT");
    const test::ProcessResult result = Crop(args, cli.Path());
    EXPECT_EQ(result.status, 0) << result.err;

    CropFile(test::PlainCrop(core.Path(), "pass.HPT", c.start, c.end), {});
    EXPECT_TRUE(test::FolderContents(cli.Path()) == test::FolderContents(core.Path()));

    const std::string output =
        "pass-" + std::to_string(c.start) + "-" + std::to_string(c.end) + "-crop.HPT";
    EXPECT_TRUE(std::filesystem::exists(cli / output)) << output;
    EXPECT_NE(
        result.out.find("wrote " + output + " (" + std::to_string(c.end - c.start) + " lines)"),
        std::string::npos)
        << result.out;
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, CropRanges,
    testing::Values(RangeCase{"Lines", {"--start", "1200", "--end", "2700"}, 1200, 2700},
                    RangeCase{"Times", {"--from", "2:30", "--to", "7:30"}, 900, 2700},
                    RangeCase{"Seconds", {"--from", "150", "--to", "450"}, 900, 2700},
                    RangeCase{"Mixed", {"--start", "7", "--to", "0:02"}, 7, 12},
                    RangeCase{"StartOfPass", {"--from", "0:00", "--to", "1"}, 1, 6},
                    // Decimal, whatever leading zeros suggest.
                    RangeCase{"LeadingZeros", {"--start", "010", "--end", "0090"}, 10, 90},
                    // The end may stand after the last line, which the default does.
                    RangeCase{
                        "ThroughTheLastLine", {"--start", "2000", "--end", "2802"}, 2000, 2802},
                    RangeCase{"WholeFile", {}, 1, 2802}),
    [](const testing::TestParamInfo<RangeCase>& info) { return info.param.name; });

TEST(OrbanexCrop, InfoDescribesEachKind)
{
    test::ScratchFolder folder;
    MakePass(folder / "a.hrp", 15872, 4322);
    MakePass(folder / "b.l1b", 15872, 7);
    MakePass(folder / "c.L1F", 13798, 1001);
    MakePass(folder / "d.hpt", 13864, 3601);
    const std::vector<std::string> files{"a.hrp", "b.l1b", "c.L1F", "d.hpt"};

    std::vector<std::string> args{"--info"};
    args.insert(args.end(), files.begin(), files.end());
    test::ProcessResult text = Crop(args, folder.Path());
    EXPECT_EQ(text.status, 0);
    // Records that say nothing of themselves get no verdict on their lines, but frames are
    // judged whatever they hold: these have no sync.
    EXPECT_EQ(text.out, "a.hrp: kind 1, 15872-byte records, 4321 lines, 12:00\n"
                        "  clean part: no verdict on the lines of this layout\n"
                        "  track: none: its records carry no earth location\n"
                        "b.l1b: kind 2, 15872-byte records, 6 lines, 0:01\n"
                        "  clean part: no verdict on the lines of this layout\n"
                        "  track: none: its records carry no earth location\n"
                        "c.L1F: kind 3, 13798-byte records, 1000 lines, 2:46\n"
                        "  clean part: no verdict on the lines of this layout\n"
                        "  track: none: its records carry no positions\n"
                        "d.hpt: kind 4, 13864-byte records, 3600 lines, 10:00\n"
                        "  bad lines: 3600 of 3600 in the pass\n"
                        "  clean part: none: every line is bad\n"
                        "  track: none: its records carry no positions\n");

    args.insert(args.begin(), "--json");
    test::ProcessResult json = Crop(args, folder.Path());
    EXPECT_EQ(json.status, 0);
    // Each line as the file's own, then the clean part's keys with no verdict.
    const auto described = [](const char* file, int kind, int recordSize, int lines,
                              const char* duration, const char* noCleanPart, const char* badLines) {
        const char* names[] = {"", "hrp", "l1b", "l1f", "hpt"};
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%d.%03d", lines / 6, lines % 6 * 1000 / 6);
        return "{\"file\":\"" + std::string(file) +
               "\",\"error\":null,\"kind\":" + std::to_string(kind) + ",\"kind_name\":\"" +
               names[kind] + "\",\"record_size\":" + std::to_string(recordSize) +
               ",\"lines\":" + std::to_string(lines) + ",\"duration\":\"" + duration +
               "\",\"duration_s\":" + seconds +
               ",\"layout\":\"header record\",\"header_bytes\":" + std::to_string(recordSize) +
               ",\"partial_bytes\":0,\"clean_start\":null,\"clean_end\":null,"
               "\"clean_bad_lines\":null,\"clean_dropouts\":null,\"no_clean_part\":\"" +
               noCleanPart + "\",\"bad_lines\":" + badLines +
               ",\"track\":null,\"footprint_box\":null,\"no_track\":\"its records carry no " +
               (kind <= 2 ? "earth location" : "positions") + "\",\"orbit\":null}\n";
    };
    const char* noVerdict = "no verdict on the lines of this layout";
    EXPECT_EQ(json.out,
              described("a.hrp", 1, 15872, 4321, "12:00", noVerdict, "null") +
                  described("b.l1b", 2, 15872, 6, "0:01", noVerdict, "null") +
                  described("c.L1F", 3, 13798, 1000, "2:46", noVerdict, "null") +
                  described("d.hpt", 4, 13864, 3600, "10:00", "every line is bad", "3600"));
    EXPECT_EQ(test::FolderContents(folder.Path()).size(), 4u);

    // A file that fails is in the stream too, with why, as on the error stream.
    const test::ProcessResult failed =
        Crop({"--info", "--json", "missing.hrp", "b.l1b"}, folder.Path());
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out.substr(0, failed.out.find('\n') + 1),
              "{\"file\":\"missing.hrp\",\"error\":\"" ORBANEX_NOT_FOUND_WORDS "\"}\n");
    EXPECT_NE(failed.out.find("{\"file\":\"b.l1b\",\"error\":null,"), std::string::npos);
    EXPECT_NE(failed.err.find("missing.hrp"), std::string::npos);
}

// A read-only archive is cropped into a folder of the user's choice.
TEST(OrbanexCrop, OutputDirTakesTheCropOfAReadOnlyArchive)
{
    test::ScratchFolder folder;
    // The build folder may lie where nobody cannot reach it: run a copy of the program.
    std::filesystem::copy_file(test::kCropProgram, folder / "orbanex-crop");
    std::string whyNot;
    const auto result = test::RunUnprivileged(
        folder.Path(),
        [](const std::string& at) {
            test::MakeFolder(at + "archive");
            test::MakeFolder(at + "out");
            MakePass(at + "archive/noaa19.hrp", 15872, 10);
            ::chmod((at + "archive").c_str(), 0555);
            const std::vector<std::string> range{at + "orbanex-crop", "--start", "2", "--end", "8"};
            auto beside = range;
            beside.push_back("archive/noaa19.hrp");
            auto elsewhere = range;
            elsewhere.insert(elsewhere.end(), {"--output-dir", "out", "archive/noaa19.hrp"});
            const test::ProcessResult besideResult = test::RunProcess(beside, at);
            const test::ProcessResult elsewhereResult = test::RunProcess(elsewhere, at);
            ::chmod((at + "archive").c_str(), 0755);
            return std::to_string(besideResult.status) + " " + besideResult.err +
                   std::to_string(elsewhereResult.status) + " " +
                   std::to_string(test::FolderContents(at + "archive").size()) + " " +
                   std::to_string(test::ReadWholeFile(at + "out/noaa19-2-8-crop.hrp").size());
        },
        whyNot);
    if (!result)
        GTEST_SKIP() << "cannot run as an unprivileged user: " << whyNot;
    EXPECT_EQ(*result, "1 orbanex-crop: archive/noaa19.hrp: cannot write its crop "
                       "archive/noaa19-2-8-crop.hrp: Permission denied\n0 1 " +
                           std::to_string(7 * 15872));
}

#ifndef _WIN32
TEST(OrbanexCrop, NoClobberKeepsAnExistingCrop)
{
    test::ScratchFolder folder;
    MakePass(folder / "a.hrp", 15872, 10);
    MakePass(folder / "b.hrp", 15872, 10);
    test::WriteWholeFile(folder / "a-1-10-crop.hrp", "earlier");
    // A link to nowhere stands at the name too: writing there would create its target.
    ASSERT_EQ(::symlink("nowhere", (folder / "b-1-10-crop.hrp").c_str()), 0);
    const test::ProcessResult result = Crop({"--no-clobber", "a.hrp", "b.hrp"}, folder.Path());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(test::ReadWholeFile(folder / "a-1-10-crop.hrp"), "earlier");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "b-1-10-crop.hrp"));
    EXPECT_NE(result.out.find("skipped a.hrp: a-1-10-crop.hrp exists"), std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("skipped b.hrp: b-1-10-crop.hrp exists"), std::string::npos)
        << result.out;
    EXPECT_EQ(test::FolderNames(folder.Path()).size(), 4u);

    EXPECT_EQ(Crop({"--quiet", "a.hrp"}, folder.Path()).out, "");
    EXPECT_EQ(test::ReadWholeFile(folder / "a-1-10-crop.hrp").size(), 10u * 15872);
}

#endif

// A watch folder cropped again by its glob: the crops of the run's own files are skipped with a
// note, so that no crop of a crop is made; a crop named without its source is cropped.
TEST(OrbanexCrop, AGlobThatMeetsItsOwnCropsSkipsThem)
{
    test::ScratchFolder folder;
    MakePass(folder / "a.hrp", 15872, 10);
    MakePass(folder / "b.hrp", 15872, 10);
    // Named as a crop, but of no file of the run.
    MakePass(folder / "c-1-5-crop.hrp", 15872, 10);
    ASSERT_EQ(Crop({"--no-clobber", "a.hrp"}, folder.Path()).status, 0);
    const test::ProcessResult again = Crop(
        {"--no-clobber", "a-1-10-crop.hrp", "a.hrp", "b.hrp", "c-1-5-crop.hrp"}, folder.Path());
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("skipped a-1-10-crop.hrp: a crop of a.hrp, which this run crops"),
              std::string::npos)
        << again.out;
    EXPECT_NE(again.out.find("skipped a.hrp: a-1-10-crop.hrp exists"), std::string::npos)
        << again.out;
    EXPECT_FALSE(std::filesystem::exists(folder / "a-1-10-crop-1-10-crop.hrp"));
    EXPECT_TRUE(std::filesystem::exists(folder / "b-1-10-crop.hrp"));
    EXPECT_TRUE(std::filesystem::exists(folder / "c-1-5-crop-1-10-crop.hrp"));
    EXPECT_NE(again.out.find("cropped 2 of 4 files"), std::string::npos) << again.out;

    EXPECT_EQ(Crop({"a-1-10-crop.hrp"}, folder.Path()).status, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "a-1-10-crop-1-10-crop.hrp"));
}

// Times as a user types them: from the end of the pass, past its end, with hours or decimals,
// and UTC to the minute.
TEST(OrbanexCrop, TimesTakeTheFormsUsersType)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 800; // 2:13, from 12:00:00 UTC
    made.picture = false;
    test::WriteWholeFile(folder / "a.hrp", test::MakeLevel1bPass(made));
    const struct {
        std::vector<std::string> args;
        const char* crop;
    } cases[] = {
        {{"--from", "-0:30"}, "a-621-801-crop.hrp"},
        {{"--from=-1:00", "--to=-10"}, "a-441-741-crop.hrp"},
        {{"--from", "-10:00"}, "a-1-801-crop.hrp"},
        {{"--to", "20:00"}, "a-1-801-crop.hrp"},
        {{"--from", "1:30.5"}, "a-543-801-crop.hrp"},
        {{"--from", "0:01:02", "--to", "100.25"}, "a-372-601-crop.hrp"},
        {{"--from-utc", "12:01"}, "a-361-801-crop.hrp"},
        {{"--from-utc", "2012-06-24T12:01Z", "--to-utc", "12:02"}, "a-361-722-crop.hrp"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("a.hrp");
        const test::ProcessResult result = Crop(args, folder.Path());
        EXPECT_EQ(result.status, 0) << c.crop << ": " << result.err;
        EXPECT_TRUE(std::filesystem::exists(folder / c.crop)) << c.crop << ": " << result.out;
        std::filesystem::remove(folder / c.crop);
    }
    for (const char* refused : {"1:5", "1:60", "1:30.5555", "-", "1:02:03:04", "1.5.5"}) {
        const test::ProcessResult result = Crop({"--from", refused, "a.hrp"}, folder.Path());
        EXPECT_EQ(result.status, 2) << refused;
        EXPECT_NE(result.err.find("is not a time"), std::string::npos) << result.err;
    }
}

// Two files whose crops would land on one path: the later is refused, naming both, and the
// earlier's crop stands.
TEST(OrbanexCrop, RefusesTheSecondOfTwoCropsToOnePath){struct {std::vector<std::string> args;
const char* written;
const char* message;
} // namespace
const cases[] = {
    {{"--output-dir", "out", "x/a.hrp", "y/a.hrp"},
     "out/a-1-6-crop.hrp",
#ifdef _WIN32
     "y/a.hrp: its crop out\\a-1-6-crop.hrp would replace the crop of x/a.hrp"},
#else
     "y/a.hrp: its crop out/a-1-6-crop.hrp would replace the crop of x/a.hrp"},
#endif
    {{"x/a.hrp", "x/a.hrp"}, "x/a-1-6-crop.hrp", "would replace the crop of x/a.hrp"},
    {{"x/a.hrp", "./x/a.hrp"}, "x/a-1-6-crop.hrp", "would replace the crop of x/a.hrp"},
    {{"x/a.hrp", "x/../x/a.hrp"}, "x/a-1-6-crop.hrp", "would replace the crop of x/a.hrp"},
    // Names that differ only in letter case are one file on Windows and on many disks.
    {{"--output-dir", "out", "x/Pass.HRP", "y/pass.hrp"},
     "out/Pass-1-6-crop.HRP",
     "would replace the crop of x/Pass.HRP"},
    {{"--output-dir", "out",
      "x/\xc3\x9c"
      "ber.hrp",
      "y/\xc3\xbc"
      "ber.hrp"},
     "out/\xc3\x9c"
     "ber-1-6-crop.hrp",
     "would replace the crop of x/\xc3\x9c"
     "ber.hrp"},
#ifndef _WIN32
    // Without an extension the stem is lower-cased: both crops are "pass-1-6-crop". (Windows
    // itself takes the two names for one file.)
    {{"x/PASS", "x/pass"},
     "x/pass-1-6-crop",
     "x/pass: its crop x/pass-1-6-crop would replace the crop of x/PASS"},
#endif
};
for (const auto& c : cases) {
    test::ScratchFolder folder;
    for (const char* sub : {"x", "y", "out"})
        std::filesystem::create_directory(folder / sub);
    const std::string first = MakePass(folder / "x/a.hrp", 15872, 6);
    const std::string second(first.rbegin(), first.rend());
    test::WriteWholeFile(folder / "y/a.hrp", second);
    test::WriteWholeFile(folder / "x/PASS", first);
    test::WriteWholeFile(folder / "x/pass", second);
    test::WriteWholeFile(folder / "x/Pass.HRP", first);
    test::WriteWholeFile(folder / "y/pass.hrp", second);
    test::WriteWholeFile(folder / "x/\xc3\x9c"
                                  "ber.hrp",
                         first);
    test::WriteWholeFile(folder / "y/\xc3\xbc"
                                  "ber.hrp",
                         second);
    const test::ProcessResult result = Crop(c.args, folder.Path());
    EXPECT_EQ(result.status, 1) << c.message;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_TRUE(test::ReadWholeFile(folder / c.written) == first) << c.message;
}
} // namespace orbanex

// A crop never replaces a file the run reads, however the two are spelt: the other file is
// cropped in its turn, from its own bytes.
TEST(OrbanexCrop, RefusesACropThatWouldReplaceAnotherSourceOfTheRun)
{
    struct SourceCase {
        std::vector<std::string> args;
        const char* other;     // the second source, at the first one's crop
        const char* otherCrop; // which is cropped in its turn, unless it is named as c's crop
    };
    for (const SourceCase& c :
         {SourceCase{{"c.hrp", "c-1-5-crop.hrp"}, "c-1-5-crop.hrp", nullptr},
          SourceCase{{"c.hrp", "./c-1-5-crop.hrp"}, "c-1-5-crop.hrp", nullptr},
          SourceCase{{"--output-dir", "out", "c.hrp", "out/c-1-5-crop.hrp"},
                     "out/c-1-5-crop.hrp",
                     "out/c-1-5-crop-1-5-crop.hrp"}}) {
        test::ScratchFolder folder;
        std::filesystem::create_directory(folder / "out");
        MakePass(folder / "c.hrp", 15872, 8);
        const std::string other = MakePass(folder / c.other, 13864 * 2, 6);
        std::vector<std::string> args{"--end", "5"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::ProcessResult result = Crop(args, folder.Path());
        EXPECT_EQ(result.status, 1) << args.back();
        EXPECT_NE(result.err.find("c.hrp: its crop "), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(" would replace " + args.back() +
                                  ", which this run reads; not cropped"),
                  std::string::npos)
            << result.err;
        EXPECT_TRUE(test::ReadWholeFile(folder / c.other) == other) << args.back();
        if (!c.otherCrop) {
            EXPECT_NE(result.out.find("skipped " + args.back() + ": a crop of c.hrp"),
                      std::string::npos)
                << result.out;
            EXPECT_EQ(test::FolderNames(folder.Path()).size(), 3u) << args.back();
            continue;
        }
        EXPECT_TRUE(test::ReadWholeFile(folder / c.otherCrop) ==
                    test::RecordsOf(other, 15872, 0, 5))
            << args.back();
    }
}

#ifndef _WIN32
TEST(OrbanexCrop, APrivatePassGivesAPrivateCrop)
{
    test::ScratchFolder folder;
    MakePass(folder / "a.hrp", 15872, 6);
    ASSERT_EQ(::chmod((folder / "a.hrp").c_str(), 0600), 0);
    EXPECT_EQ(Crop({"a.hrp"}, folder.Path()).status, 0);
    EXPECT_EQ(std::filesystem::status(folder / "a-1-6-crop.hrp").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

#endif

struct BadInput {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message;
};

void PrintTo(const BadInput& c, std::ostream* out)
{
    *out << c.name;
}

class OrbanexCropRefuses : public testing::TestWithParam<BadInput> {};

TEST_P(OrbanexCropRefuses, WithItsMessageAndWritesNothing)
{
    test::ScratchFolder folder;
    MakePass(folder / "a.hrp", 15872, 1001);
    MakePass(folder / "header.hrp", 15872, 1);
    std::filesystem::create_directory(folder / "folder.hrp");
    std::filesystem::create_directory(folder / "a-1-5-crop.hrp");
#ifndef _WIN32
    std::filesystem::create_symlink("loop.hrp", folder / "loop.hrp");
    ASSERT_EQ(::mkfifo((folder / "fifo.hrp").c_str(), 0644), 0);
#endif
    const auto before = test::FolderContents(folder.Path());
    const test::ProcessResult result = Crop(GetParam().args, folder.Path());
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_TRUE(test::FolderContents(folder.Path()) == before);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, OrbanexCropRefuses,
    testing::Values(
        BadInput{"UnknownOption",
                 {"--bogus", "a.hrp"},
                 2,
                 "orbanex-crop: unexpected argument --bogus\nTry 'orbanex-crop --help'"},
        BadInput{"NoFile", {"--start", "5"}, 2, "orbanex-crop: no FILE given"},
        BadInput{"BadTime", {"--from", "2:75", "a.hrp"}, 2, "'2:75' is not a time"},
        BadInput{"TimeAndLine",
                 {"--from", "1:00", "--start", "5", "a.hrp"},
                 2,
                 "cannot be given together"},
        BadInput{"JsonWithoutInfo", {"--json", "a.hrp"}, 2, "--json requires --info"},
        BadInput{"StartBelowOne",
                 {"--start", "0", "a.hrp"},
                 1,
                 "a.hrp: start line 0 is outside the file's lines 1..1000"},
        BadInput{"EndPastTheFile",
                 {"--end", "1002", "a.hrp"},
                 1,
                 "a.hrp: end line 1002 is outside the file's lines 1..1000"},
        BadInput{"TooLargeAsTyped",
                 {"--start", "00099999999999999999999", "a.hrp"},
                 1,
                 "a.hrp: start line 00099999999999999999999 is outside"},
        BadInput{"HexLine", {"--start", "0x10", "a.hrp"}, 2, "'0x10' is not a line"},
        BadInput{"LeadingSpace", {"--end", " 5", "a.hrp"}, 2, "' 5' is not a line"},
        BadInput{"TrailingSpace", {"--end", "5 ", "a.hrp"}, 2, "'5 ' is not a line"},
        // An empty value is no value, and never takes the next argument for one.
        BadInput{"EmptyStart", {"--start", "", "a.hrp"}, 2, "--start: needs a value"},
        BadInput{"EmptyEnd", {"--end", "", "a.hrp"}, 2, "--end: needs a value"},
        BadInput{"EmptyFrom", {"--from", "", "a.hrp"}, 2, "--from: needs a value"},
        BadInput{"EmptyTo", {"--to", "", "a.hrp"}, 2, "--to: needs a value"},
        BadInput{"EmptyPicture",
                 {"--quicklook", "", "--width", "100", "a.hrp"},
                 2,
                 "--quicklook: needs a value"},
        BadInput{"EmptyAttachedPicture",
                 {"--quicklook=", "a.hrp", "header.hrp"},
                 2,
                 "--quicklook: needs a value: '--quicklook=' gives none"},
        BadInput{"EmptyAttachedStart", {"--start=", "5", "a.hrp"}, 2, "--start: needs a value"},
        BadInput{"EmptyOutputDir", {"--output-dir", "", "a.hrp"}, 2, "--output-dir: needs a"},
        // The command line adds the system's own words to the window's texts (see below).
        BadInput{"Folder", {"folder.hrp"}, 1, "folder.hrp: Is a directory"},
        // The output side is checked before anything is copied, and named.
        BadInput{"FolderAtTheCropsName",
                 {"--end", "5", "a.hrp"},
                 1,
                 "a.hrp: cannot write its crop a-1-5-crop.hrp: "},
        BadInput{"StartAfterEnd",
                 {"--start", "500", "--end", "100", "a.hrp"},
                 1,
                 "a.hrp: start line 500 is after end line 100"},
        BadInput{"TooShort", {"header.hrp"}, 1, "header.hrp: too short to hold a line"},
        BadInput{"Missing", {"gone.hrp"}, 1, "gone.hrp: " ORBANEX_NOT_FOUND_WORDS}),
    [](const testing::TestParamInfo<BadInput>& info) { return info.param.name; });

#ifndef _WIN32
INSTANTIATE_TEST_SUITE_P(
    LinuxInputs, OrbanexCropRefuses,
    testing::Values(
        BadInput{"TrailingSlash", {"a.hrp/"}, 1, "a.hrp/: Not a"},
        BadInput{"LinkLoop", {"loop.hrp"}, 1, "loop.hrp: Too many levels of symbolic links"},
        BadInput{"FolderAtTheCropsName",
                 {"--end", "5", "a.hrp"},
                 1,
                 "a.hrp: cannot write its crop a-1-5-crop.hrp: Is a directory"},
        // Names that would drive the terminal or split a line are quoted.
        BadInput{"ControlCharacters",
                 {"esc\x1b[31mred\n.hrp"},
                 1,
                 "orbanex-crop: 'esc'$'\\033''[31mred'$'\\n''.hrp': " ORBANEX_NOT_FOUND_WORDS},
        BadInput{"NotUtf8", {"p\xe4ss.hrp"}, 1, "'p'$'\\344''ss.hrp': " ORBANEX_NOT_FOUND_WORDS},
        // No records to count in a FIFO or a device, however long it streams.
        BadInput{"Fifo", {"fifo.hrp"}, 1, "fifo.hrp: not a regular file"},
        BadInput{"Device", {"/dev/zero"}, 1, "/dev/zero: not a regular file"},
        // Usage errors too name what was typed without letting it drive the terminal.
        BadInput{"ControlCharactersInAnOption",
                 {"--bo\x1b[31mgus", "a.hrp"},
                 2,
                 "unexpected argument '--bo'$'\\033''[31mgus'"},
        BadInput{"ControlCharactersInAValue",
                 {"--start", "5\x1b[2J", "a.hrp"},
                 2,
                 "--start: '5'$'\\033''[2J' is not a line number"}),
    [](const testing::TestParamInfo<BadInput>& info) { return info.param.name; });
#endif

TEST(OrbanexCrop, OneFailingFileDoesNotStopTheOthers)
{
    test::ScratchFolder folder;
    MakePass(folder / "a.hrp", 15872, 10);
    MakePass(folder / "c.hpt", 13864, 10);
    const test::ProcessResult result = Crop({"a.hrp", "gone.hrp", "c.hpt"}, folder.Path());
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "a-1-10-crop.hrp"));
    EXPECT_TRUE(std::filesystem::exists(folder / "c-1-10-crop.hpt"));
    // Each crop is whole: the header and 9 lines.
    EXPECT_NE(result.out.find("cropped 2 of 3 files: 18 lines, " +
                              std::to_string(10 * 15872 + 10 * 13864) + " bytes written"),
              std::string::npos)
        << result.out;
}

#ifndef _WIN32
// Names are bytes: the command crops the file whatever its name holds, and names the crop after
// it; the longest name a file system takes leaves no room for the crop's name.
TEST(OrbanexCrop, OddNames)
{
    test::ScratchFolder folder;
    const std::vector<std::pair<std::string, std::string>> names{
        {"p\xe4ss.hrp", "p\xe4ss-1-6-crop.hrp"},
        {"new\nline.hrp", "new\nline-1-6-crop.hrp"},
        {"-dash.hrp", "-dash-1-6-crop.hrp"},
        {" with space .hrp", " with space -1-6-crop.hrp"}};
    const std::string longName = std::string(251, 'n') + ".hrp";
    std::vector<std::string> args{"--"};
    std::string source;
    for (const auto& [name, cropName] : names) {
        source = MakePass(folder / name, 15872, 6);
        args.push_back(name);
    }
    MakePass(folder / longName, 15872, 6);
    args.push_back(longName);

    const test::ProcessResult result = Crop(args, folder.Path());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(longName + ": cannot write its crop " + std::string(251, 'n') +
                              "-1-6-crop.hrp: File name too long"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.out.find("wrote 'new'$'\\n''line-1-6-crop.hrp'"), std::string::npos)
        << result.out;
    for (const auto& [name, cropName] : names)
        EXPECT_TRUE(test::ReadWholeFile(folder / cropName) == test::RecordsOf(source, 15872, 0, 6))
            << cropName;
    EXPECT_EQ(test::FolderNames(folder.Path()).size(), 9u);
}

#endif

#ifdef _WIN32
ORBANEX_LINUX_ONLY(OrbanexCrop, "symbolic links, permission bits, names that are not UTF-8, FIFOs, "
                                "/dev/full")
#else
TEST(OrbanexCrop, InfoGivesANameThatIsNotUtf8Losslessly)
{
    test::ScratchFolder folder;
    MakePass(folder / "p\xe4ss.hrp", 15872, 7);
    const test::ProcessResult result = Crop({"--info", "--json", "p\xe4ss.hrp"}, folder.Path());
    EXPECT_EQ(result.out, "{\"file\":\"p\xef\xbf\xbdss.hrp\",\"file_hex\":\"70e473732e687270\","
                          "\"error\":null,\"kind\":1,\"kind_name\":\"hrp\",\"record_size\":15872,"
                          "\"lines\":6,\"duration\":\"0:01\",\"duration_s\":1.000,"
                          "\"layout\":\"header "
                          "record\",\"header_bytes\":15872,\"partial_bytes\":0,\"clean_start\":"
                          "null,\"clean_end\":null,\"clean_bad_lines\":null,"
                          "\"clean_dropouts\":null,\"no_clean_part\":\"no verdict on the lines "
                          "of this layout\","
                          "\"bad_lines\":null,\"track\":null,\"footprint_box\":null,"
                          "\"no_track\":\"its records carry no earth location\",\"orbit\":null}\n");
}

TEST(OrbanexCrop, ReportsAnOutputThatCannotBeWritten)
{
    test::ScratchFolder folder;
    MakePass(folder / "a.hrp", 15872, 6);
    for (const char* args : {"--info --json a.hrp", "--help", "--version"}) {
        const test::ProcessResult result = test::RunProcess(
            {"/bin/sh", "-c", test::kCropProgram + " " + args + " > /dev/full"}, folder.Path());
        EXPECT_EQ(result.status, 1) << args;
        EXPECT_NE(result.err.find("cannot write the standard output: No space left on device"),
                  std::string::npos)
            << args << ": " << result.err;
    }
}

#endif

} // namespace
} // namespace orbanex
