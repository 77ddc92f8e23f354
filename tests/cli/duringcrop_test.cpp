// What may happen while a long run goes on: signals, and sources that change meanwhile.
#include "childprocess.h"
#include "isolation.h"
#include "linuxonly.h"
#include "passfiles.h"
#include "scratchfolder.h"
#include "syntheticpass.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace orbanex {
namespace {

#ifdef _WIN32
ORBANEX_LINUX_ONLY(DuringCrop, "signals, /proc")
#else
const std::string kProgram = ORBANEX_CROP_BINARY;
constexpr std::int64_t kRecord = 15872;
constexpr std::int64_t kBigLines = 67650;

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

// A gibibyte of lines, sparse on disk, takes long enough to stop half-way. `start` is its first
// record: a level-1b header makes it a pass that has a picture.
void MakeBigPass(const std::string& path, const std::string& start = test::MakePassFile(kRecord, 1))
{
    test::WriteWholeFile(path, start);
    test::ResizeFile(path, kRecord * (kBigLines + 1));
}

// Starts the command and waits until `ready` says it is under way.
std::unique_ptr<test::ChildProcess> Start(const std::vector<std::string>& command,
                                          const test::ScratchFolder& folder,
                                          const std::function<bool(pid_t)>& ready)
{
    auto child = std::make_unique<test::ChildProcess>(command, folder.Path());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ready(child->Pid()) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    return child;
}

// Starts a crop of big.hrp with the options and waits until it is writing its output. The
// command may be given whole, to run it through a shell.
std::unique_ptr<test::ChildProcess> StartBigCrop(const test::ScratchFolder& folder,
                                                 std::vector<std::string> options = {},
                                                 std::vector<std::string> command = {})
{
    if (command.empty()) {
        command = options;
        command.insert(command.begin(), kProgram);
        command.push_back("big.hrp");
    }
    return Start(command, folder, WritingOutput);
}

TEST(DuringCrop, InterruptLeavesNoOutput)
{
    test::ScratchFolder folder;
    MakeBigPass(folder / "big.hrp");
    const auto crop = StartBigCrop(folder);
    ASSERT_EQ(::kill(crop->Pid(), SIGINT), 0);
    const test::ProcessResult result = crop->Finish();

    EXPECT_EQ(result.status, 130) << result.out << result.err;
    EXPECT_NE(result.err.find("big.hrp: cancelled; nothing was written"), std::string::npos)
        << result.err;
    EXPECT_EQ(test::FolderNames(folder.Path()), std::vector<std::string>{"big.hrp"});
}

// Every signal that would end the program ends the crop cleanly, with 128 + the signal, even where
// the crop is written under a temporary name (no /proc to name an unnamed file through).
TEST(DuringCrop, EveryEndingSignalLeavesNothingBehind)
{
    test::ScratchFolder folder;
    std::filesystem::copy_file(kProgram, folder / "orbanex-crop");
    std::string whyNot;
    const auto result = test::RunWithoutProc(
        folder.Path(),
        [](const std::string& at) {
            // A sanitizer's runtime reads /proc as the program starts, and stops it without.
            if (test::RunProcess({at + "orbanex-crop", "--version"}, at).status != 0)
                return std::string("cannot start without /proc");
            std::string statuses;
            for (const int signal : {SIGHUP, SIGQUIT, SIGPIPE, SIGTERM, SIGUSR1, SIGALRM}) {
                test::ScratchFolder work;
                MakeBigPass(work / "big.hrp");
                const auto crop = Start({at + "orbanex-crop", "big.hrp"}, work, [&work](pid_t) {
                    return test::FolderNames(work.Path()).size() > 1;
                });
                ::kill(crop->Pid(), signal);
                const test::ProcessResult ended = crop->Finish();
                statuses += std::to_string(ended.status - 128 - signal) + " " +
                            std::to_string(test::FolderNames(work.Path()).size()) + ",";
            }
            return statuses;
        },
        whyNot);
    if (!result)
        GTEST_SKIP() << "cannot hide /proc here: " << whyNot;
    if (*result == "cannot start without /proc")
        GTEST_SKIP() << "this build of the program " << *result;
    EXPECT_EQ(*result, "0 1,0 1,0 1,0 1,0 1,0 1,");
}

// Even a crop killed outright leaves no part of its output, and an earlier crop stands.
TEST(DuringCrop, KilledMidCropLeavesTheEarlierCrop)
{
    test::ScratchFolder folder;
    MakeBigPass(folder / "big.hrp");
    test::WriteWholeFile(folder / "big-1-67651-crop.hrp", "earlier crop");
    const auto crop = StartBigCrop(folder);
    ASSERT_EQ(::kill(crop->Pid(), SIGKILL), 0);
    EXPECT_EQ(crop->Finish().status, 128 + SIGKILL);

    EXPECT_EQ(test::FolderNames(folder.Path()),
              (std::vector<std::string>{"big-1-67651-crop.hrp", "big.hrp"}));
    EXPECT_EQ(test::ReadWholeFile(folder / "big-1-67651-crop.hrp"), "earlier crop");
}

// The picture of a long pass stops at a signal too, and leaves no picture behind.
TEST(DuringCrop, InterruptedPictureLeavesNothing)
{
    test::SyntheticPass made;
    made.lines = 1;
    const std::string header = test::MakeLevel1bPass(made).substr(0, kRecord);
    for (const int signal : {SIGINT, SIGTERM}) {
        test::ScratchFolder folder;
        MakeBigPass(folder / "big.hrp", header);
        const auto draw = Start({kProgram, "--quicklook", "big.png", "--width", "4096", "big.hrp"},
                                folder, WritingOutput);
        ASSERT_EQ(::kill(draw->Pid(), signal), 0);
        const test::ProcessResult result = draw->Finish();
        EXPECT_EQ(result.status, 128 + signal) << result.err;
        EXPECT_NE(result.err.find("big.hrp: cancelled; nothing was written"), std::string::npos)
            << result.err;
        EXPECT_EQ(test::FolderNames(folder.Path()), std::vector<std::string>{"big.hrp"});
    }
}

// A picture sent to the standard output is out in part when a signal stops it: it says so.
TEST(DuringCrop, InterruptedPictureOnTheStandardOutputSaysItIsIncomplete)
{
    test::SyntheticPass made;
    made.lines = 1;
    test::ScratchFolder folder;
    MakeBigPass(folder / "big.hrp", test::MakeLevel1bPass(made).substr(0, kRecord));
    test::ChildProcess draw({kProgram, "--quicklook", "-", "--width", "4096", "big.hrp"},
                            folder.Path());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (draw.UnreadOutput() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_EQ(::kill(draw.Pid(), SIGINT), 0);
    const test::ProcessResult result = draw.Finish();
    EXPECT_EQ(result.status, 128 + SIGINT) << result.err;
    EXPECT_EQ(result.out.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
    EXPECT_NE(result.err.find("big.hrp: cancelled; the picture on the standard output is "
                              "incomplete"),
              std::string::npos)
        << result.err;
}

// Whether the process waits to write into a full pipe, as the kernel says where it waits.
bool WaitsOnAFullPipe(pid_t pid)
{
    return test::ReadWholeFile("/proc/" + std::to_string(pid) + "/wchan").find("pipe_write") !=
           std::string::npos;
}

// Everything left in a pipe until its writers close it.
std::string ReadToTheEnd(int fd)
{
    std::string bytes;
    char block[65536];
    for (ssize_t got; (got = ::read(fd, block, sizeof block)) > 0;)
        bytes.append(block, static_cast<std::size_t>(got));
    return bytes;
}

// An outline sent to a pipe its reader has stopped reading waits there; a signal meanwhile stops
// it as it stops a picture, and it says how much it left, however long the reader takes to read
// again.
TEST(DuringCrop, InterruptedFootprintOnAFullPipeSaysItIsIncomplete)
{
    test::SyntheticPass made;
    made.lines = 3000;
    made.picture = false;
    made.places = true;
    for (const int signal : {SIGINT, SIGTERM}) {
        test::ScratchFolder folder;
        test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
        int out[2];
        int err[2];
        ASSERT_EQ(::pipe(out), 0);
        ASSERT_EQ(::pipe(err), 0);
        // The pipe made small and filled, as by a reader that has stopped reading.
        ::fcntl(out[1], F_SETPIPE_SZ, 4096);
        ::fcntl(out[1], F_SETFL, O_NONBLOCK);
        const std::string fill(4096, 'x');
        while (::write(out[1], fill.data(), fill.size()) > 0) {
        }
        ::fcntl(out[1], F_SETFL, 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            if (::chdir(folder.Path().c_str()) == 0)
                ::execl(kProgram.c_str(), kProgram.c_str(), "--footprint", "-", "pass.hrp",
                        static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        bool waits = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!(waits = WaitsOnAFullPipe(pid)) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (waits)
            ::kill(pid, signal);
        const std::string output = ReadToTheEnd(out[0]);
        const std::string errors = ReadToTheEnd(err[0]);
        ::close(out[0]);
        ::close(err[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (!waits)
            GTEST_SKIP() << "the kernel never said the outline waits on the full pipe "
                            "(/proc/PID/wchan)";
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << errors;
        EXPECT_NE(errors.find("pass.hrp: cancelled; the footprint on the standard output is "
                              "incomplete"),
                  std::string::npos)
            << errors;
        EXPECT_LT(output.size(), fill.size() + 8192) << "more than a block went out after it";
    }
}

// --info prints each file as soon as it is read, so a signal finds whole lines out already; it
// never leaves half of one.
TEST(DuringCrop, InfoPrintsEachFileAsItIsRead)
{
    test::SyntheticPass made;
    made.lines = 1;
    const std::string header = test::MakeLevel1bPass(made).substr(0, kRecord);
    test::ScratchFolder folder;
    std::vector<std::string> command{kProgram, "--info", "--json"};
    for (int i = 0; i < 40; ++i) {
        const std::string name = "pass" + std::to_string(i) + ".hrp";
        MakeBigPass(folder / name, header);
        command.push_back(name);
    }
    const auto described = std::make_unique<test::ChildProcess>(command, folder.Path());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (described->UnreadOutput() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    ASSERT_EQ(::kill(described->Pid(), SIGINT), 0);
    const test::ProcessResult result = described->Finish();
    EXPECT_EQ(result.status, 130);
    ASSERT_FALSE(result.out.empty());
    EXPECT_EQ(result.out.back(), '\n');
    std::size_t lines = 0;
    for (std::size_t at = 0; at < result.out.size(); at = result.out.find('\n', at) + 1, ++lines)
        EXPECT_EQ(result.out.compare(at, 9, "{\"file\":\""), 0) << result.out.substr(at, 40);
    EXPECT_LT(lines, 40u);
}

// Describing or checking a long list stops at Ctrl-C too. The run is caught describing: its
// output fills the pipe, which is not read until it has been interrupted.
TEST(DuringCrop, InterruptStopsInfoPromptly)
{
    test::ScratchFolder folder;
    std::vector<std::string> args{kProgram, "--info"};
    for (int i = 0; i < 3000; ++i) {
        const std::string name = "pass" + std::to_string(i) + ".hrp";
        test::WriteWholeFile(folder / name, "");
        test::ResizeFile(folder / name, 2 * kRecord);
        args.push_back(name);
    }
    test::ChildProcess info(args, folder.Path());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (info.UnreadOutput() < 60000 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(::kill(info.Pid(), SIGINT), 0);
    const test::ProcessResult result = info.Finish();
    EXPECT_EQ(result.status, 130);
    EXPECT_NE(result.err.find("orbanex-crop: interrupted"), std::string::npos) << result.err;
    EXPECT_LT(result.out.size(), 3000u * 40);
}

// A background job starts with Ctrl-C ignored, and it stays so.
TEST(DuringCrop, AnIgnoredInterruptStaysIgnored)
{
    test::ScratchFolder folder;
    MakeBigPass(folder / "big.hrp");
    const auto crop =
        StartBigCrop(folder, {}, {"/bin/sh", "-c", "trap '' INT; exec '" + kProgram + "' big.hrp"});
    ASSERT_EQ(::kill(crop->Pid(), SIGINT), 0);
    const test::ProcessResult result = crop->Finish();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(std::filesystem::file_size(folder / "big-1-67651-crop.hrp"),
              static_cast<std::uintmax_t>((kBigLines + 1) * kRecord));
}

// A crop that finds its name taken by the time it is complete is skipped, not moved over it.
TEST(DuringCrop, NoClobberHoldsWhenTheNameIsTakenDuringTheCrop)
{
    test::ScratchFolder folder;
    MakeBigPass(folder / "big.hrp");
    const auto crop = StartBigCrop(folder, {"--no-clobber"});
    test::WriteWholeFile(folder / "big-1-67651-crop.hrp", "came first");
    const test::ProcessResult result = crop->Finish();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("skipped big.hrp: big-1-67651-crop.hrp exists"), std::string::npos)
        << result.out;
    EXPECT_EQ(test::ReadWholeFile(folder / "big-1-67651-crop.hrp"), "came first");
    EXPECT_EQ(test::FolderNames(folder.Path()),
              (std::vector<std::string>{"big-1-67651-crop.hrp", "big.hrp"}));
}

// An output folder taken away during the crop is named as the crop's, not blamed on the source.
TEST(DuringCrop, AnOutputFolderRemovedIsNamed)
{
    test::ScratchFolder folder;
    MakeBigPass(folder / "big.hrp");
    std::filesystem::create_directory(folder / "out");
    const auto crop = StartBigCrop(folder, {"--output-dir", "out"});
    std::filesystem::remove_all(folder / "out");
    const test::ProcessResult result = crop->Finish();
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("big.hrp: cannot write its crop out/big-1-67651-crop.hrp: its folder "
                              "out is gone"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(test::FolderNames(folder.Path()), std::vector<std::string>{"big.hrp"});
}

// A batch reads every file's layout before it copies any. A file replaced or rewritten
// meanwhile (a station finishing a pass) is refused rather than cropped with a layout that is no
// longer its own; the rest of the run goes on.
TEST(DuringCrop, ASourceChangedSinceItWasPlannedIsRefused)
{
    const std::string small = test::MakePassFile(kRecord, 10);
    struct ChangeCase {
        const char* what;
        std::function<void(const std::string&)> change;
    };
    for (const ChangeCase& c :
         {ChangeCase{"replaced",
                     [&](const std::string& path) {
                         test::WriteWholeFile(path + ".new", test::MakePassFile(kRecord, 12));
                         std::filesystem::rename(path + ".new", path);
                     }},
          ChangeCase{"grown",
                     [&](const std::string& path) { test::ResizeFile(path, 11 * kRecord); }},
          ChangeCase{"rewritten", [&](const std::string& path) {
                         std::this_thread::sleep_for(std::chrono::milliseconds(10));
                         test::WriteWholeFile(path, small);
                     }}}) {
        test::ScratchFolder folder;
        MakeBigPass(folder / "big.hrp");
        test::WriteWholeFile(folder / "small.hrp", small);
        const auto crop = StartBigCrop(folder, {}, {kProgram, "big.hrp", "small.hrp"});
        c.change(folder / "small.hrp");
        const test::ProcessResult result = crop->Finish();
        EXPECT_EQ(result.status, 1) << c.what;
        EXPECT_NE(result.err.find("small.hrp: changed since its layout was read; not cropped"),
                  std::string::npos)
            << c.what << ": " << result.err;
        EXPECT_EQ(test::FolderNames(folder.Path()),
                  (std::vector<std::string>{"big-1-67651-crop.hrp", "big.hrp", "small.hrp"}))
            << c.what;
    }
}
#endif

} // namespace
} // namespace orbanex
