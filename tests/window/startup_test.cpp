// Start-up, the settings file, Exit, help, About and the quick look's part in the main window.
#include "fileio/folders.h"
#include "fileio/paths.h"
#include "passfiles.h"
#include "scratchfolder.h"
#include "syntheticpass.h"
#include "window/helpfile.h"
#include "windowfixture.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

using Field = MainView::Field;

TEST(StartUp, FirstRunWithoutSettings)
{
    test::WindowFixture fixture;
    const MainWindow& window = fixture.Start();
    const test::FakeView& view = fixture.view;
    EXPECT_EQ(view.errors, std::vector<std::string>{});
    EXPECT_EQ(view.caption, "Orbanex");
    EXPECT_EQ(window.State().StartFolder, fixture.StartFolder());
    EXPECT_EQ(window.State().DataFolder, fixture.StartFolder());
    EXPECT_EQ(WithSeparator(view.folders.at(static_cast<std::size_t>(view.folder)).path),
              fixture.StartFolder());
    ASSERT_EQ(view.filters.size(), 7u);
    EXPECT_EQ(view.filters.front(), "Standard AVHRR Files");
    EXPECT_EQ(view.filters.back(), "All files (*.*)");
    EXPECT_TRUE(view.coloured);
    EXPECT_FALSE(view.cropEnabled);
    EXPECT_TRUE(view.fields.empty());
    EXPECT_EQ(view.top, 150);
    EXPECT_EQ(view.left, 337);
}

// The user's own settings file, kept there by a run that could not write its start folder, is
// for such folders alone: a start in a folder it can write, without a settings file of its own,
// opens in that folder, and keeps its settings there.
TEST(StartUp, TheUserFoldersSettingsAreForUnwritableStartFoldersAlone)
{
    test::ScratchFolder config;
    test::ScratchFolder elsewhere;
#ifdef _WIN32
    ASSERT_EQ(::_putenv_s("APPDATA", config.Path().c_str()), 0);
#else
    ASSERT_EQ(::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1), 0);
#endif
    const std::string own = UserSettingsFolder();
    std::filesystem::create_directories(own);
    test::WriteWholeFile(own + "orbanex.cfg", elsewhere.Path() + "\r\n40\r\n100\r\n");

    test::WindowFixture fixture;
    const MainWindow& window = fixture.Start();
    EXPECT_EQ(window.State().DataFolder, fixture.StartFolder());
    EXPECT_EQ(fixture.view.top, 150);
    fixture.Window().Exit1Click();
    EXPECT_EQ(fixture.SettingsText(), fixture.StartFolder() + "\r\n150\r\n337\r\n");
    EXPECT_EQ(test::ReadWholeFile(own + "orbanex.cfg"), elsewhere.Path() + "\r\n40\r\n100\r\n");
}

// What the settings file holds, and what start-up makes of it.
TEST(StartUp, AppliesTheSettingsFile)
{
    struct SettingsCase {
        const char* what;
        std::string text; // "DATA" stands for the folder data/ in the start folder
        std::string error;
        bool folderShown; // data/ rather than the start folder
        std::int32_t top, left;
        bool coloured;
    };
    for (const SettingsCase& c : {
             SettingsCase{"good", "DATA\r\n40\r\n100\r\n", "", true, 40, 100, true},
             SettingsCase{"relative folder", "data/\r\n40\r\n100\r\n", "", true, 40, 100, true},
             SettingsCase{"missing folder", "gone/\r\n40\r\n100\r\n", "", false, 150, 337, true},
             // The rest of start-up, the colouring included, is skipped.
             SettingsCase{"only the folder", "DATA\r\n", "'' is not a valid integer value.", true,
                          150, 337, false},
         }) {
        test::WindowFixture fixture;
        const std::string data = WithSeparator(fixture.StartFolder() + "data");
        test::MakeFolder(data);
        test::WriteWholeFile(data + "a.hrp", "");
        std::string text = c.text;
        if (text.rfind("DATA", 0) == 0)
            text.replace(0, 4, data);
        test::WriteWholeFile(fixture.StartFolder() + "orbanex.cfg", text);

        const MainWindow& window = fixture.Start();
        const test::FakeView& view = fixture.view;
        EXPECT_EQ(view.errors,
                  c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error})
            << c.what;
        const std::string shown = c.folderShown ? data : fixture.StartFolder();
        EXPECT_EQ(WithSeparator(window.BrowsedFolder()), shown) << c.what;
        EXPECT_EQ(view.names,
                  c.folderShown ? std::vector<std::string>{"a.hrp"} : std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(view.top, c.top) << c.what;
        EXPECT_EQ(view.left, c.left) << c.what;
        EXPECT_EQ(view.coloured, c.coloured) << c.what;
        if (c.what == std::string("missing folder")) {
            // The line is kept as read, for Exit to write back.
            EXPECT_EQ(window.State().DataFolder, fixture.StartFolder() + "gone/");
        }
    }
}

// Exit saves the settings, a relative folder as the full one; the window's close box does not.
TEST(StartUp, ExitSavesTheSettings)
{
    test::WindowFixture fixture;
    test::MakeFolder(fixture.StartFolder() + "data");
    test::WriteWholeFile(fixture.StartFolder() + "orbanex.cfg", "data/\r\n40\r\n100\r\n");
    MainWindow& window = fixture.Start();
    fixture.view.left = 120;
    ASSERT_TRUE(window.CloseQuery());
    EXPECT_EQ(fixture.SettingsText(), "data/\r\n40\r\n100\r\n");
    window.Exit1Click();
    EXPECT_TRUE(fixture.view.closed);
    EXPECT_EQ(fixture.SettingsText(), fixture.StartFolder() + "data/\r\n40\r\n120\r\n");
}

// The help file is looked for in the start folder, then beside the program, then in the data
// folder; About shows the one About window.
TEST(StartUp, HelpAndAbout)
{
    test::WindowFixture fixture;
    test::ScratchFolder program;
    test::ScratchFolder data;
    test::WriteWholeFile(data / kHelpFileName, "");
    fixture.view.helpFolders = {program.Path(), data.Path()};
    MainWindow& window = fixture.Start();
    window.ProgramHelpClick();
    EXPECT_EQ(fixture.view.helpShown, data / kHelpFileName);
    test::WriteWholeFile(program / kHelpFileName, "");
    window.ProgramHelpClick();
    EXPECT_EQ(fixture.view.helpShown, program / kHelpFileName);
    test::WriteWholeFile(fixture.StartFolder() + kHelpFileName, "");
    window.ProgramHelpClick();
    EXPECT_EQ(fixture.view.helpShown, fixture.StartFolder() + kHelpFileName);
    window.AboutClick();
    window.AboutClick();
    EXPECT_EQ(fixture.view.aboutShown, 2);
}

// Once opened, the quick look follows the selection and the range, and its marks move the bars
// under their rules. It is handed the lines' facts the main window reads, whether they were read
// before it opened or come after.
TEST(StartUp, TheQuickLookFollowsTheSelectionAndTheRange)
{
    test::WindowFixture fixture;
    test::SyntheticPass made;
    made.lines = 1000;
    for (const char* name : {"a.hrp", "b.hrp"})
        test::WriteWholeFile(fixture.StartFolder() + name, test::MakeLevel1bPass(made));
    MainWindow& window = fixture.Start();
    ASSERT_TRUE(fixture.Select("a.hrp"));
    ASSERT_TRUE(
        fixture.RunPostedUntil([&] { return !fixture.view.hints[Field::EndTime].empty(); }));
    EXPECT_EQ(fixture.view.quickLookPass, "");
    EXPECT_EQ(fixture.view.quickLookFacts, "");
    window.QuickLookClick();
    EXPECT_TRUE(fixture.view.quickLookOpen);
    // The coasts are shown at first, and as chosen after, from the menu or the quick look alike.
    EXPECT_EQ(fixture.view.coastlines, true);
    EXPECT_EQ(fixture.view.quickLookCoastlines, true);
    window.CoastlinesChosen(false);
    EXPECT_EQ(fixture.view.coastlines, false);
    EXPECT_EQ(fixture.view.quickLookCoastlines, false);
    fixture.view.ChooseCoastsInQuickLook(true);
    EXPECT_EQ(fixture.view.coastlines, true);
    EXPECT_EQ(fixture.view.quickLookCoastlines, true);
    EXPECT_EQ(fixture.view.quickLookPass, "a.hrp");
    EXPECT_EQ(fixture.view.quickLookFacts, "a.hrp");
    EXPECT_EQ(fixture.view.quickLookRange, std::make_pair(1, 1000));
    ASSERT_TRUE(fixture.Select("b.hrp"));
    EXPECT_EQ(fixture.view.quickLookPass, "b.hrp");
    EXPECT_TRUE(fixture.RunPostedUntil([&] { return fixture.view.quickLookFacts == "b.hrp"; }));
    window.ScrollBar2Change(300);
    EXPECT_EQ(fixture.view.quickLookRange, std::make_pair(1, 721));
    EXPECT_EQ(fixture.view.fields[Field::EndLine], "721");
    // A mark dragged on the quick look moves its bar, under the bars' rules.
    fixture.view.DragInQuickLook(QuickLookMarks::Mark::End, 900);
    EXPECT_EQ(fixture.view.bars[MainView::Bar::End].position, 900);
    EXPECT_EQ(fixture.view.quickLookRange, std::make_pair(1, 900));
    fixture.view.DragInQuickLook(QuickLookMarks::Mark::Start, 500);
    EXPECT_EQ(fixture.view.quickLookRange, std::make_pair(180, 900));
}

} // namespace
} // namespace orbanex
