#include "childprocess.h"
#include "errortext.h"
#include "isolation.h"
#include "passfile/cropwriter.h"
#include "passfile/filekind.h"
#include "passfiles.h"
#include "scratchfolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace orbanex {
namespace {

const std::string kProgram = ORBANEX_CROP_BINARY;

test::ProcessResult Crop(const std::vector<std::string>& args, const std::string& folder)
{
    std::vector<std::string> argv{kProgram};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::RunProcess(argv, folder);
}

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

    TrimState state;
    state.DataFolder = core.Path();
    state.SelectedName = "pass.HPT";
    state.SelectedExt = ".HPT";
    state.FileKind = kKindEumetcast;
    state.StartLine = c.start;
    state.EndLine = c.end;
    CropFile(state, c.start, c.end, "-crop.HPT", {});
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
                    RangeCase{"WholeFile", {}, 1, 2801}),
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
    EXPECT_EQ(text.out, "a.hrp: kind 1, 15872-byte records, 4321 lines, 12:00\n"
                        "b.l1b: kind 2, 15872-byte records, 6 lines, 0:01\n"
                        "c.L1F: kind 3, 13798-byte records, 1000 lines, 2:46\n"
                        "d.hpt: kind 4, 13864-byte records, 3600 lines, 10:00\n");

    args.insert(args.begin(), "--json");
    test::ProcessResult json = Crop(args, folder.Path());
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(
        json.out,
        "{\"file\":\"a.hrp\",\"kind\":1,\"record_size\":15872,\"lines\":4321,\"duration\":\"12:"
        "00\"}\n"
        "{\"file\":\"b.l1b\",\"kind\":2,\"record_size\":15872,\"lines\":6,\"duration\":\"0:01\"}\n"
        "{\"file\":\"c.L1F\",\"kind\":3,\"record_size\":13798,\"lines\":1000,\"duration\":\"2:46\"}"
        "\n"
        "{\"file\":\"d.hpt\",\"kind\":4,\"record_size\":13864,\"lines\":3600,\"duration\":\"10:"
        "00\"}\n");
    EXPECT_EQ(test::FolderContents(folder.Path()).size(), 4u);
}

// A read-only archive is cropped into a folder of the user's choice.
TEST(OrbanexCrop, OutputDirTakesTheCropOfAReadOnlyArchive)
{
    test::ScratchFolder folder;
    // The build folder may lie where nobody cannot reach it: run a copy of the program.
    std::filesystem::copy_file(kProgram, folder / "orbanex-crop");
    std::string whyNot;
    const auto result = test::RunUnprivileged(
        folder.Path(),
        [](const std::string& at) {
            ::mkdir((at + "archive").c_str(), 0755);
            ::mkdir((at + "out").c_str(), 0755);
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
    EXPECT_EQ(*result, "1 orbanex-crop: archive/noaa19.hrp: File access denied\n0 1 " +
                           std::to_string(7 * 15872));
}

TEST(OrbanexCrop, NoClobberKeepsAnExistingCrop)
{
    test::ScratchFolder folder;
    MakePass(folder / "a.hrp", 15872, 10);
    test::WriteWholeFile(folder / "a-1-9-crop.hrp", "earlier");
    const test::ProcessResult result = Crop({"--no-clobber", "a.hrp"}, folder.Path());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(test::ReadWholeFile(folder / "a-1-9-crop.hrp"), "earlier");
    EXPECT_NE(result.out.find("skipped a.hrp: a-1-9-crop.hrp exists"), std::string::npos)
        << result.out;

    EXPECT_EQ(Crop({"--quiet", "a.hrp"}, folder.Path()).out, "");
    EXPECT_EQ(test::ReadWholeFile(folder / "a-1-9-crop.hrp").size(), 9u * 15872);
}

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
    const auto before = test::FolderContents(folder.Path());
    const test::ProcessResult result = Crop(GetParam().args, folder.Path());
    EXPECT_EQ(result.status, GetParam().status);
    EXPECT_NE(result.err.find(GetParam().message), std::string::npos) << result.err;
    EXPECT_TRUE(test::FolderContents(folder.Path()) == before);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, OrbanexCropRefuses,
    testing::Values(BadInput{"UnknownOption", {"--bogus", "a.hrp"}, 2, "not expected: --bogus"},
                    BadInput{"NoFile", {"--start", "5"}, 2, "FILE is required"},
                    BadInput{"BadTime", {"--from", "2:75", "a.hrp"}, 2, "'2:75' is not a time"},
                    BadInput{
                        "TimeAndLine", {"--from", "1:00", "--start", "5", "a.hrp"}, 2, "excludes"},
                    BadInput{"JsonWithoutInfo", {"--json", "a.hrp"}, 2, "--json requires --info"},
                    BadInput{"StartBelowOne",
                             {"--start", "0", "a.hrp"},
                             1,
                             "a.hrp: start line 0 is outside the file's lines 1..1000"},
                    BadInput{"EndPastTheFile",
                             {"--end", "1001", "a.hrp"},
                             1,
                             "a.hrp: end line 1001 is outside the file's lines 1..1000"},
                    BadInput{"StartAfterEnd",
                             {"--start", "500", "--end", "100", "a.hrp"},
                             1,
                             "a.hrp: start line 500 is after end line 100"},
                    BadInput{"TooShort", {"header.hrp"}, 1, "header.hrp: too short to hold a line"},
                    BadInput{"Missing", {"gone.hrp"}, 1, "gone.hrp: File not found"}),
    [](const testing::TestParamInfo<BadInput>& info) { return info.param.name; });

TEST(OrbanexCrop, OneFailingFileDoesNotStopTheOthers)
{
    test::ScratchFolder folder;
    MakePass(folder / "a.hrp", 15872, 10);
    MakePass(folder / "c.hpt", 13864, 10);
    const test::ProcessResult result = Crop({"a.hrp", "gone.hrp", "c.hpt"}, folder.Path());
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "a-1-9-crop.hrp"));
    EXPECT_TRUE(std::filesystem::exists(folder / "c-1-9-crop.hpt"));
    // Each crop holds the header and 8 lines.
    EXPECT_NE(result.out.find("cropped 2 of 3 files: 16 lines, " +
                              std::to_string(9 * 15872 + 9 * 13864) + " bytes written"),
              std::string::npos)
        << result.out;
}

// Names are bytes: the command crops the file whatever its name holds, and names the crop after
// it; the longest name a file system takes leaves no room for the crop's name.
TEST(OrbanexCrop, OddNames)
{
    test::ScratchFolder folder;
    const std::vector<std::pair<std::string, std::string>> names{
        {"p\xe4ss.hrp", "p\xe4ss-1-5-crop.hrp"},
        {"new\nline.hrp", "new\nline-1-5-crop.hrp"},
        {"-dash.hrp", "-dash-1-5-crop.hrp"},
        {" with space .hrp", " with space -1-5-crop.hrp"}};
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
    EXPECT_NE(result.err.find(longName + ": Invalid filename"), std::string::npos) << result.err;
    for (const auto& [name, cropName] : names)
        EXPECT_TRUE(test::ReadWholeFile(folder / cropName) == test::RecordsOf(source, 15872, 0, 5))
            << cropName;
    EXPECT_EQ(test::FolderNames(folder.Path()).size(), 9u);
}

// Whether the process has the crop's unnamed output file open yet.
bool WritingOutput(pid_t pid)
{
    std::error_code ignored;
    for (const auto& fd :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ignored))
        if (std::filesystem::read_symlink(fd.path(), ignored).string().find("(deleted)") !=
            std::string::npos)
            return true;
    return false;
}

// A gibibyte of lines, sparse on disk, takes long enough to stop half-way.
std::string MakeBigPass(const test::ScratchFolder& folder)
{
    test::WriteWholeFile(folder / "big.hrp", test::MakePassFile(15872, 1));
    if (::truncate((folder / "big.hrp").c_str(), 15872LL * 67650) != 0)
        throw std::runtime_error("cannot make the big pass file");
    return "big.hrp";
}

// Starts a crop of big.hrp and waits until it is writing its output.
std::unique_ptr<test::ChildProcess> StartBigCrop(const test::ScratchFolder& folder)
{
    auto crop = std::make_unique<test::ChildProcess>(std::vector<std::string>{kProgram, "big.hrp"},
                                                     folder.Path());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!WritingOutput(crop->Pid()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    return crop;
}

TEST(OrbanexCrop, InterruptLeavesNoOutput)
{
    test::ScratchFolder folder;
    MakeBigPass(folder);
    const auto crop = StartBigCrop(folder);
    ASSERT_EQ(::kill(crop->Pid(), SIGINT), 0);
    const test::ProcessResult result = crop->Finish();

    EXPECT_EQ(result.status, 130) << result.out << result.err;
    EXPECT_NE(result.err.find("big.hrp: cancelled; nothing was written"), std::string::npos)
        << result.err;
    EXPECT_EQ(test::FolderNames(folder.Path()), std::vector<std::string>{"big.hrp"});
}

// Even a crop killed outright leaves no part of its output, and an earlier crop stands.
TEST(OrbanexCrop, KilledMidCropLeavesTheEarlierCrop)
{
    test::ScratchFolder folder;
    MakeBigPass(folder);
    test::WriteWholeFile(folder / "big-1-67649-crop.hrp", "earlier crop");
    const auto crop = StartBigCrop(folder);
    ASSERT_EQ(::kill(crop->Pid(), SIGKILL), 0);
    EXPECT_EQ(crop->Finish().status, 128 + SIGKILL);

    EXPECT_EQ(test::FolderNames(folder.Path()),
              (std::vector<std::string>{"big-1-67649-crop.hrp", "big.hrp"}));
    EXPECT_EQ(test::ReadWholeFile(folder / "big-1-67649-crop.hrp"), "earlier crop");
}

} // namespace
} // namespace orbanex
