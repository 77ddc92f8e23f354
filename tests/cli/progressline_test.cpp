#include "croprun.h"
#include "passfiles.h"
#include "progressline.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>
#include <sstream>

namespace orbanex {
namespace {

// The line is drawn and cleared with carriage returns and spaces alone, which every terminal and
// console takes; an escape sequence would show as text on some.
TEST(ProgressLine, DrawsAndClearsWithoutEscapes)
{
    std::ostringstream out;
    ProgressLine progress(out, "pass.hrp");
    progress.Show(50);
    progress.Show(50);
    progress.Clear();
    const std::string drawn = "pass.hrp [###############               ] 50%";
    EXPECT_EQ(out.str(), "\r" + drawn + "\r" + std::string(drawn.size(), ' ') + "\r");
}

// A run over many files shows how far it is, "2 of 3 files", on the terminal, and clears the line
// before anything is said there: a file's report starts a line of its own.
TEST(FilesProgress, CountsTheFilesAndGivesWayToReports)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "a.hrp", test::MakePassFile(15872, 10));
    test::WriteWholeFile(folder / "c.hrp", test::MakePassFile(15872, 10));
    CommandRequest command;
    command.info = true;
    command.files = {folder / "a.hrp", folder / "gone.hrp", folder / "c.hrp"};
    std::ostringstream out;
    std::ostringstream err;
    RunContext context{out, err, true, [] { return 0; }, false};
    EXPECT_EQ(RunCommandRequest(command, context), kSomeFailed);
    const std::string shown = err.str();
    for (const char* count : {"\r1 of 3 files [", "\r2 of 3 files [", "\r3 of 3 files ["})
        EXPECT_NE(shown.find(count), std::string::npos) << count << " in " << shown;
    const std::size_t report = shown.find("orbanex-crop: ");
    ASSERT_NE(report, std::string::npos);
    EXPECT_EQ(shown[report - 1], '\r') << shown;
    EXPECT_EQ(shown.back(), '\r');
    EXPECT_NE(out.str().find("a.hrp: kind 1"), std::string::npos);

    // Nothing is shown for one file, nor where progress is not shown.
    std::ostringstream quiet;
    RunContext notShown{out, quiet, false, [] { return 0; }, false};
    RunCommandRequest(command, notShown);
    EXPECT_EQ(quiet.str().find(" files ["), std::string::npos) << quiet.str();
}

} // namespace
} // namespace orbanex
