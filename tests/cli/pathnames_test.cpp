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
#include "fileio/widepath_windows.h"
#include "syntheticpass.h"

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

// Waits (20 seconds at most) until the crop's hidden file holds bytes. Its name shows a moment
// before it is marked to go with its handle; once it is written to, it is marked.
void WaitForTheCropToWrite(const std::string& folder)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    const auto written = [&] {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.path().filename() != "big.hrp" && entry.file_size(error) > 0 && !error)
                return true;
        return false;
    };
    while (!written() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// The console's Ctrl-Break (Ctrl-C, to a process group of its own) stops a crop as on Linux.
TEST(OrbanexCropConsole, BreakLeavesNoOutput)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "big.hrp", test::MakePassFile(kRecord, 1));
    test::ResizeFile(folder / "big.hrp", kRecord * 67650);
    ::AllocConsole();
    test::ChildProcess crop({kProgram, "big.hrp"}, folder.Path());
    WaitForTheCropToWrite(folder.Path());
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
// Killed outright (Task Manager's End task, taskkill /F), a crop leaves nothing: its hidden file
// goes with its handle.
TEST(OrbanexCropConsole, KilledMidCropLeavesNothing)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "big.hrp", test::MakePassFile(kRecord, 1));
    test::ResizeFile(folder / "big.hrp", kRecord * 67650);
    test::ChildProcess crop({kProgram, "big.hrp"}, folder.Path());
    WaitForTheCropToWrite(folder.Path());
    const HANDLE process = ::OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(crop.Pid()));
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(::TerminateProcess(process, 1));
    ::CloseHandle(process);
    crop.Finish();
    // The system closes a killed process's handles as it tears the process down, which under
    // load may end a while after the process is reported ended: the folder is watched for the
    // hidden file to go, a minute at most.
    const HANDLE changes = ::FindFirstChangeNotificationW(WideText(folder.Path()).c_str(), FALSE,
                                                          FILE_NOTIFY_CHANGE_FILE_NAME);
    ASSERT_NE(changes, INVALID_HANDLE_VALUE);
    const auto closed = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (test::FolderNames(folder.Path()).size() > 1 &&
           std::chrono::steady_clock::now() < closed &&
           ::WaitForSingleObject(changes, 60'000) == WAIT_OBJECT_0)
        ::FindNextChangeNotification(changes);
    ::FindCloseChangeNotification(changes);
    EXPECT_EQ(test::FolderNames(folder.Path()), std::vector<std::string>{"big.hrp"});
}

// A name Windows reads otherwise than it is written (a trailing dot, a short 8.3 name) is taken
// as the file it opens: its kind, the date in its name and its crop's name are the long name's.
TEST(OrbanexCropNames, TheFileOpenedNamesTheCrop)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    test::WriteWholeFile(folder / "NOAA19_20161231.hpt", test::MakeFramePass(made));
    std::wstring shortName(MAX_PATH, L'\0');
    shortName.resize(::GetShortPathNameW((WideText(folder.Path()) + L"NOAA19_20161231.hpt").c_str(),
                                         shortName.data(), MAX_PATH));
    std::vector<std::string> given{"NOAA19_20161231.hpt."};
    if (!shortName.empty() && shortName.find(L'~') != std::wstring::npos)
        given.push_back(Utf8Of(shortName.substr(shortName.find_last_of(L'\\') + 1)));
    for (const std::string& name : given) {
        const test::ProcessResult info = Crop({"--info", "--json", name}, folder.Path());
        EXPECT_NE(info.out.find("\"kind\":4,"), std::string::npos) << name << info.out;
        EXPECT_NE(info.out.find("\"year_from\":\"file name\""), std::string::npos)
            << name << info.out;
        const test::ProcessResult crop = Crop({"--end", "5", name}, folder.Path());
        EXPECT_EQ(crop.status, 0) << name << crop.err;
        EXPECT_EQ(test::FolderNames(folder.Path()),
                  (std::vector<std::string>{"NOAA19_20161231-1-5-crop.hpt", "NOAA19_20161231.hpt"}))
            << name;
        std::filesystem::remove(folder / "NOAA19_20161231-1-5-crop.hpt");
    }
}

// Paths are taken in their full form: "C:" alone is drive C's current folder, which need not be
// the working folder when that is on another drive, and the \\?\ form is taken as it is.
TEST(OrbanexCropNames, DrivesAndTheirCurrentFolders)
{
    // Wine's Z: is the root of the host, where /tmp stands.
    const std::string otherDrive = "Z:\\tmp\\";
    if (::GetFileAttributesW(WideText(otherDrive).c_str()) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "needs a working folder on a second drive, " << otherDrive;
    test::ScratchFolder folder;
    ASSERT_EQ(folder.Path().substr(0, 2), "C:");
    ASSERT_TRUE(test::MakeFolder(folder / "current"));
    ASSERT_TRUE(test::MakeFolder(folder / "in"));
    const std::string pass = test::MakePassFile(kRecord, 6);
    test::WriteWholeFile(folder / "current\\x.hrp", pass);
    test::WriteWholeFile(folder / "in\\a.hrp", pass);
    test::WriteWholeFile(folder / "in\\b.hrp", pass);
    ::SetEnvironmentVariableW(L"=C:", WideText(folder / "current").c_str());

    const test::ProcessResult relative = Crop({"C:x.hrp"}, otherDrive);
    const test::ProcessResult outputDir =
        Crop({"--output-dir", "C:", folder / "in\\a.hrp"}, otherDrive);
    const test::ProcessResult extended = Crop({"\\\\?\\" + folder / "in\\b.hrp"}, otherDrive);
    ::SetEnvironmentVariableW(L"=C:", nullptr);

    EXPECT_EQ(relative.status, 0) << relative.err;
    EXPECT_EQ(outputDir.status, 0) << outputDir.err;
    EXPECT_EQ(extended.status, 0) << extended.err;
    EXPECT_EQ(test::FolderNames(folder / "current"),
              (std::vector<std::string>{"a-1-6-crop.hrp", "x-1-6-crop.hrp", "x.hrp"}));
    EXPECT_EQ(test::FolderNames(folder / "in"),
              (std::vector<std::string>{"a.hrp", "b-1-6-crop.hrp", "b.hrp"}));
}

// A crop's name that Windows will not let be replaced (a read-only file, one open elsewhere) is
// found before anything is copied, and named.
TEST(OrbanexCropNames, ACropNameThatCannotBeReplacedIsFoundFirst)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "a.hrp", test::MakePassFile(kRecord, 6));
    test::WriteWholeFile(folder / "b.hrp", test::MakePassFile(kRecord, 6));
    test::WriteWholeFile(folder / "a-1-6-crop.hrp", "kept");
    ASSERT_TRUE(
        ::SetFileAttributesW(WideText(folder / "a-1-6-crop.hrp").c_str(), FILE_ATTRIBUTE_READONLY));
    test::WriteWholeFile(folder / "b-1-6-crop.hrp", "kept");
    const HANDLE holder = ::CreateFileW(WideText(folder / "b-1-6-crop.hrp").c_str(), GENERIC_READ,
                                        0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const test::ProcessResult result = Crop({"a.hrp", "b.hrp"}, folder.Path());
    ::CloseHandle(holder);
    ::SetFileAttributesW(WideText(folder / "a-1-6-crop.hrp").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(result.status, 1);
    for (const char* name : {"a", "b"})
        // In the system's words, whatever they are.
        EXPECT_NE(result.err.find(std::string(name) + ".hrp: cannot write its crop " + name +
                                  "-1-6-crop.hrp: "),
                  std::string::npos)
            << result.err;
    EXPECT_EQ(test::ReadWholeFile(folder / "a-1-6-crop.hrp"), "kept");
    EXPECT_EQ(test::ReadWholeFile(folder / "b-1-6-crop.hrp"), "kept");
}

// Windows' shells hand wildcards to the program, which expands them as Windows programs do.
TEST(OrbanexCropNames, WildcardsAreExpanded)
{
    test::ScratchFolder folder;
    ASSERT_TRUE(test::MakeFolder(folder / "in"));
    for (const char* name : {"in\\b.hrp", "in\\a.hrp", "in\\c.hpt"})
        test::WriteWholeFile(folder / name, test::MakePassFile(kRecord, 6));
    const test::ProcessResult matched = Crop({"--info", "in\\*.hrp"}, folder.Path());
    EXPECT_EQ(matched.status, 0) << matched.err;
    EXPECT_EQ(matched.out, "in\\a.hrp: kind 1, 15872-byte records, 5 lines, 0:00\n"
                           "  clean part: no verdict on the lines of this layout\n"
                           "  track: none: its records carry no earth location\n"
                           "in\\b.hrp: kind 1, 15872-byte records, 5 lines, 0:00\n"
                           "  clean part: no verdict on the lines of this layout\n"
                           "  track: none: its records carry no earth location\n");
    const test::ProcessResult unmatched = Crop({"--info", "none*.hrp"}, folder.Path());
    EXPECT_EQ(unmatched.status, 1);
    EXPECT_NE(unmatched.err.find("none*.hrp: "), std::string::npos) << unmatched.err;

    // An option's value is never expanded: a wildcard there cannot pick a file to replace.
    test::WriteWholeFile(folder / "in\\holiday.png", "a photo");
    test::SyntheticPass drawable;
    drawable.lines = 60;
    test::WriteWholeFile(folder / "in\\p.hrp", test::MakeLevel1bPass(drawable));
    const test::ProcessResult picture =
        Crop({"--quicklook", "in\\*.png", "in\\p.hrp"}, folder.Path());
    EXPECT_EQ(picture.status, 1);
    EXPECT_EQ(test::ReadWholeFile(folder / "in\\holiday.png"), "a photo");
}

// A path in the device namespace, \\.\Z:\..., names the same file as Z:\...: crops are made and
// named through it, beside the source or in an output folder given so.
TEST(OrbanexCropNames, DevicePathsReachTheFile)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "b.hrp", test::MakePassFile(kRecord, 6));
    ASSERT_TRUE(test::MakeFolder(folder / "out"));
    const std::string device = "\\\\.\\" + folder.Path();
    const test::ProcessResult beside = Crop({"--end", "3", device + "b.hrp"}, folder.Path());
    EXPECT_EQ(beside.status, 0) << beside.err;
    EXPECT_EQ(test::ReadWholeFile(folder / "b-1-3-crop.hrp").size(),
              static_cast<std::size_t>(3 * kRecord));
    const test::ProcessResult elsewhere =
        Crop({"--end", "3", "--output-dir", device + "out", "b.hrp"}, folder.Path());
    EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
    EXPECT_EQ(test::ReadWholeFile(folder / "out\\b-1-3-crop.hrp").size(),
              static_cast<std::size_t>(3 * kRecord));
}

// Paths longer than the 260 characters of old Windows programs.
TEST(OrbanexCropNames, LongPathsAreReached)
{
    test::ScratchFolder folder;
    std::string deep = folder.Path();
    for (int level = 0; deep.size() < 300; ++level) {
        deep += std::string(40, static_cast<char>('a' + level)) + "\\";
        ASSERT_TRUE(test::MakeFolder(deep)) << deep;
    }
    test::WriteWholeFile(deep + "pass.hrp", test::MakePassFile(kRecord, 6));
    const test::ProcessResult result = Crop({"--end", "3", deep + "pass.hrp"}, folder.Path());
    EXPECT_EQ(result.status, 0) << result.err;
    // Looked at in the \\?\ form: the test's own library stops at 260 characters.
    WIN32_FILE_ATTRIBUTE_DATA crop{};
    ASSERT_TRUE(::GetFileAttributesExW((L"\\\\?\\" + WideText(deep + "pass-1-3-crop.hrp")).c_str(),
                                       GetFileExInfoStandard, &crop));
    EXPECT_EQ(crop.nFileSizeLow, 3 * kRecord);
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
