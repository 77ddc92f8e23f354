// What differs between the systems the command line runs on: the letters a name may hold, the
// separators of a path, and offsets past 2 GiB (32 bits on some of their C libraries).
#include "childprocess.h"
#include "passfiles.h"
#include "scratchfolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#ifdef _WIN32
#include <windows.h>
#endif

namespace orbanex {
namespace {

const std::string kProgram = ORBANEX_CROP_BINARY;
constexpr std::int64_t kRecord = 15872;

test::ProcessResult Crop(std::vector<std::string> args, const std::string& folder)
{
    args.insert(args.begin(), kProgram);
    return test::RunProcess(args, folder);
}

TEST(OrbanexCropNames, LettersBeyondAsciiKeepTheirName)
{
    test::ScratchFolder folder;
    const std::string name = "\xc3\x9c"
                             "berflug-\xd0\xbf\xd1\x80\xd0\xbe\xd0\xbb\xd1\x91\xd1\x82";
    const std::string source = test::MakePassFile(kRecord, 12);
    test::WriteWholeFile(folder / (name + ".hrp"), source);

    const test::ProcessResult result =
        Crop({"--start", "2", "--end", "5", name + ".hrp"}, folder.Path());
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "wrote " + name +
                              "-2-5-crop.hrp (3 lines)\n"
                              "cropped 1 of 1 files: 3 lines, " +
                              std::to_string(4 * kRecord) + " bytes written\n");
    EXPECT_TRUE(test::ReadWholeFile(folder / (name + "-2-5-crop.hrp")) ==
                test::RecordsOf(source, kRecord, 0, 1) + test::RecordsOf(source, kRecord, 2, 5));
    EXPECT_EQ(test::FolderNames(folder.Path()).size(), 2u);
}

#ifdef _WIN32
TEST(OrbanexCropNames, BackslashesAndSlashesBothSeparate)
{
    test::ScratchFolder folder;
    ASSERT_TRUE(test::MakeFolder(folder / "in"));
    ASSERT_TRUE(test::MakeFolder(folder / "out"));
    test::WriteWholeFile(folder / "in\\a.hrp", test::MakePassFile(kRecord, 6));
    test::WriteWholeFile(folder / "in\\b.hrp", test::MakePassFile(kRecord, 6));

    ASSERT_EQ(Crop({"in\\a.hrp", "in/b.hrp"}, folder.Path()).status, 0);
    ASSERT_EQ(Crop({"--output-dir", "out/", "in\\a.hrp"}, folder.Path()).status, 0);
    EXPECT_EQ(test::FolderNames(folder / "in"),
              (std::vector<std::string>{"a-1-6-crop.hrp", "a.hrp", "b-1-6-crop.hrp", "b.hrp"}));
    EXPECT_EQ(test::FolderNames(folder / "out"), std::vector<std::string>{"a-1-6-crop.hrp"});
}

// The console's Ctrl-Break (Ctrl-C, to a process group of its own) stops a crop as on Linux.
TEST(OrbanexCropConsole, BreakLeavesNoOutput)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "big.hrp", test::MakePassFile(kRecord, 1));
    test::ResizeFile(folder / "big.hrp", kRecord * 67650);
    ::AllocConsole();
    test::ChildProcess crop({kProgram, "big.hrp"}, folder.Path());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (test::FolderNames(folder.Path()).size() < 2 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (!::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, static_cast<DWORD>(crop.Pid()))) {
        const DWORD error = ::GetLastError();
        crop.Finish();
        // wine without a display has no console to send it through.
        GTEST_SKIP() << "cannot send a console event here: error " << error;
    }
    const test::ProcessResult result = crop.Finish();
    EXPECT_EQ(result.status, 130) << result.out << result.err;
    EXPECT_NE(result.err.find("big.hrp: cancelled; nothing was written"), std::string::npos)
        << result.err;
    EXPECT_EQ(test::FolderNames(folder.Path()), std::vector<std::string>{"big.hrp"});
}
#endif

// Lines past 2 GiB of a sparse pass: a header, zeros, and one marked line near the end.
TEST(OrbanexCropNames, LinesPastTwoGibibytesAreReadWhereTheyAre)
{
    constexpr std::int64_t kLines = 140'000;
    constexpr std::int64_t kMarked = 139'990; // line number, one record after the header
    test::ScratchFolder folder;
    const std::string header = test::MakePassFile(kRecord, 1);
    test::WriteWholeFile(folder / "big.hrp", header);
    test::ResizeFile(folder / "big.hrp", (kLines + 1) * kRecord);
    const std::string marked(kRecord, 'm');
    {
        std::fstream file(std::filesystem::path(folder / "big.hrp"),
                          std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(kMarked * kRecord);
        file.write(marked.data(), kRecord);
        ASSERT_TRUE(file.flush());
    }

    const test::ProcessResult info = Crop({"--info", "--json", "big.hrp"}, folder.Path());
    EXPECT_NE(info.out.find("\"lines\":" + std::to_string(kLines)), std::string::npos) << info.out;
    const test::ProcessResult crop =
        Crop({"--start", "139989", "--end", "139992", "big.hrp"}, folder.Path());
    ASSERT_EQ(crop.status, 0) << crop.err;
    EXPECT_TRUE(test::ReadWholeFile(folder / "big-139989-139992-crop.hrp") ==
                header + std::string(kRecord, '\0') + marked + std::string(kRecord, '\0'));
}

} // namespace
} // namespace orbanex
