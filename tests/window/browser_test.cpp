// Browsing folders with the filters, and the all-or-nothing selection of a file.
#include "fileio/paths.h"
#include "passfiles.h"
#include "scratchfolder.h"
#include "windowfixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

using Bar = MainView::Bar;
using Field = MainView::Field;

// The first record serves as the header, so a file of n records has n - 1 lines: 4322 records give
// 4321 lines.
void MakeRecords(const std::string& path, std::int64_t recordSize, std::int64_t records)
{
    test::WriteWholeFile(path, test::MakePassFile(recordSize, records));
}

// Each filter lists its kinds, sorted without regard to case; folders are never listed.
TEST(Browser, EachFilterListsItsKinds)
{
    test::WindowFixture fixture;
    // The files are empty, so the listing can depend on their names alone. The extensions mix
    // upper and lower case to show that the filters ignore it.
    for (const char* name :
         {"B.HRP", "a.hrp", "c.l1b", "d.L1F", "e.hpt", "f.cf", "g.SV", "h.wi", "notes.txt"})
        test::WriteWholeFile(fixture.StartFolder() + name, "");
    // Its name matches filters 0, 1 and 6, so it would turn up there if folders were listed.
    test::MakeFolder(fixture.StartFolder() + "folder.hrp");
    MainWindow& window = fixture.Start();
    // The position of a row is the filter number given to FtypeChange. Filter 0 joins the kinds of
    // filters 1 to 4, and filter 6 takes every file. Plain byte order would put B.HRP before
    // a.hrp.
    const std::vector<std::vector<std::string>> listed{
        {"a.hrp", "B.HRP", "c.l1b", "d.L1F", "e.hpt"},
        {"a.hrp", "B.HRP"},
        {"c.l1b"},
        {"d.L1F"},
        {"e.hpt"},
        {"f.cf", "g.SV", "h.wi"},
        {"a.hrp", "B.HRP", "c.l1b", "d.L1F", "e.hpt", "f.cf", "g.SV", "h.wi", "notes.txt"}};
    for (std::size_t filter = 0; filter < listed.size(); ++filter) {
        window.FtypeChange(static_cast<int>(filter));
        EXPECT_EQ(fixture.view.names, listed[filter]) << fixture.view.filters.at(filter);
    }
}

// The folder list shows the path down to the folder, then its sub-folders; choosing one lists it.
TEST(Browser, FoldersAreChosenAndListed)
{
    test::WindowFixture fixture;
    test::MakeFolder(fixture.StartFolder() + "inner");
    test::MakeFolder(fixture.StartFolder() + "Another");
    test::WriteWholeFile(fixture.StartFolder() + "inner/p.hpt", "");
    MainWindow& window = fixture.Start();
    // A reference, so it shows the new list after Dir001Change below.
    const std::vector<FolderEntry>& entries = fixture.view.folders;
    // Stops the test before the indexing from the end below could run outside a short list.
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries.front().depth, 0);
    const FolderEntry& current = entries.at(static_cast<std::size_t>(fixture.view.folder));
    EXPECT_TRUE(current.open);
    EXPECT_EQ(entries[entries.size() - 2].name, "Another");
    // Equality covers the name, path, depth and open flag: a sub-folder lies one level below the
    // current folder and is not open.
    EXPECT_EQ(entries.back(), (FolderEntry{"inner", WithSeparator(current.path) + "inner",
                                           current.depth + 1, false}));

    window.Dir001Change(entries.back().path);
    // The chosen folder has no sub-folders, so its own entry now ends the list and back() still
    // names it.
    EXPECT_EQ(window.BrowsedFolder(), entries.back().path);
    EXPECT_EQ(fixture.view.names, std::vector<std::string>{"p.hpt"});
    EXPECT_GE(fixture.view.volume, 0);
    // Filter 1 takes only .hrp files, so p.hpt drops out. An empty result is not an error.
    window.FtypeChange(1);
    EXPECT_EQ(fixture.view.names, std::vector<std::string>{});
    EXPECT_EQ(fixture.view.errors, std::vector<std::string>{});
}

TEST(Browser, AVanishedFolderShowsAnEmptyListAndTheError)
{
    test::WindowFixture fixture;
    test::MakeFolder(fixture.StartFolder() + "gone");
    // Without this file the list would be empty from the start, and the last check could not tell
    // a cleared list from a kept one.
    test::WriteWholeFile(fixture.StartFolder() + "a.hrp", "");
    MainWindow& window = fixture.Start();
    // Removed after Start, so the window chooses a folder that existed when it was listed.
    std::filesystem::remove(fixture.StartFolder() + "gone");
    window.Dir001Change(fixture.StartFolder() + "gone");
    EXPECT_EQ(fixture.view.errors, std::vector<std::string>{"File not found."});
    EXPECT_EQ(fixture.view.names, std::vector<std::string>{});
}

TEST(Selection, SetsKindLinesBarsAndSettings)
{
    test::WindowFixture fixture;
    MakeRecords(fixture.StartFolder() + "noaa18.hrp", 15872, 4322);
    const MainWindow& window = fixture.Start();
    // Set before Select, because selecting a file is what writes the settings, and the last check
    // expects these two numbers after the folder.
    fixture.view.top = 40;
    fixture.view.left = 100;
    ASSERT_TRUE(fixture.Select("noaa18.hrp"));
    EXPECT_EQ(fixture.view.errors, std::vector<std::string>{});

    const TrimState& state = window.State();
    EXPECT_EQ(state.SelectedName, "noaa18.hrp");
    EXPECT_EQ(state.SelectedExt, ".hrp");
    EXPECT_EQ(state.DataFolder, fixture.StartFolder());
    EXPECT_EQ(state.FileKind, FileKind::Standard);
    EXPECT_EQ(state.LineCount, 4321);
    EXPECT_EQ(state.StartLine, 1);
    EXPECT_EQ(state.EndLine, 4321);
    for (const Bar bar : {Bar::Start, Bar::End}) {
        EXPECT_EQ(fixture.view.bars[bar].lowest, 1);
        EXPECT_EQ(fixture.view.bars[bar].highest, 4321);
    }
    EXPECT_EQ(fixture.view.fields[Field::StartLine], "1");
    EXPECT_EQ(fixture.view.fields[Field::StartTime], "0:00");
    EXPECT_EQ(fixture.view.fields[Field::EndLine], "4321");
    EXPECT_EQ(fixture.view.fields[Field::EndTime], "12:00");
    EXPECT_TRUE(fixture.view.cropEnabled);
    EXPECT_EQ(fixture.SettingsText(), fixture.StartFolder() + "\r\n40\r\n100\r\n");
}

TEST(Selection, ASixRecordFileTakesTheWholeRange)
{
    test::WindowFixture fixture;
    // The count depends on the record size of this kind: 6 * 13798 = 82788 bytes hold only five
    // whole records of 15872, which would give four lines instead of five.
    MakeRecords(fixture.StartFolder() + "short.l1f", 13798, 6);
    const MainWindow& window = fixture.Start();
    ASSERT_TRUE(fixture.Select("short.l1f"));
    EXPECT_EQ(window.State().LineCount, 5);
    EXPECT_EQ(window.State().StartLine, 1);
    EXPECT_EQ(window.State().EndLine, 5);
    EXPECT_EQ(fixture.view.bars[Bar::End].highest, 5);
    EXPECT_EQ(fixture.view.fields[Field::EndLine], "5");
}

// A file too short for one line, and one that vanished after listing: the error is shown, and
// what the earlier selection set stays as it was. The highlight stays where the user put it, so
// that the next key moves on past the refused file; while it marks a file the bars do not hold,
// Crop (and Enter) crops nothing, until a file is selected.
TEST(Selection, AFailedSelectionKeepsTheEarlierOne)
{
    // header.hrp has a header but no lines, and tiny.hrp is a single byte, less than one record.
    // Both leave a bar without a valid range from 1 upward.
    for (const auto& [name, error] : std::vector<std::pair<std::string, std::string>>{
             {"header.hrp", "Scrollbar property out of range."},
             {"tiny.hrp", "Scrollbar property out of range."},
             {"vanished.hrp", "File not found."}}) {
        // A new fixture for each case, since the view collects errors and the good crop made at
        // the end would spoil the next case's check that none exists.
        test::WindowFixture fixture;
        MakeRecords(fixture.StartFolder() + "good.hrp", 15872, 800);
        MakeRecords(fixture.StartFolder() + "header.hrp", 15872, 1);
        test::WriteWholeFile(fixture.StartFolder() + "tiny.hrp", "x");
        test::WriteWholeFile(fixture.StartFolder() + "vanished.hrp", "");
        MainWindow& window = fixture.Start();
        ASSERT_TRUE(fixture.Select("good.hrp"));
        // Removed only after the listing, so that its row can still be chosen.
        std::filesystem::remove(fixture.StartFolder() + "vanished.hrp");
        // Drops the settings written by the good selection, so that a write by the refused one
        // would show.
        std::filesystem::remove(fixture.StartFolder() + "orbanex.cfg");

        // True means that the name was listed and chosen, not that the file was accepted; the
        // refusal shows in the errors.
        ASSERT_TRUE(fixture.Select(name));
        EXPECT_EQ(fixture.view.errors, std::vector<std::string>{error}) << name;
        EXPECT_EQ(fixture.view.bars[Bar::End].highest, 799) << name;
        EXPECT_EQ(fixture.view.bars[Bar::End].position, 799) << name;
        EXPECT_EQ(fixture.view.fields[Field::EndLine], "799") << name;
        EXPECT_FALSE(fixture.view.cropEnabled) << name;
        EXPECT_EQ(fixture.SettingsText(), "(no settings file)") << name;
        EXPECT_EQ(window.State().SelectedName, "good.hrp") << name;
        EXPECT_EQ(window.State().LineCount, 799) << name;
        EXPECT_EQ(fixture.view.names.at(static_cast<std::size_t>(fixture.view.chosenRow)), name);
        // Calls the command directly, past the disabled button, so the refusal has to come from
        // the command too.
        window.CropClick();
        EXPECT_FALSE(std::filesystem::exists(fixture.StartFolder() + "good-1-799-crop.hrp"))
            << name;

        ASSERT_TRUE(fixture.Select("good.hrp"));
        EXPECT_TRUE(fixture.view.cropEnabled) << name;
        // The same output name now appears, which shows that the earlier check looked for the
        // right file.
        window.CropClick();
        EXPECT_TRUE(std::filesystem::exists(fixture.StartFolder() + "good-1-799-crop.hrp")) << name;
    }
}

} // namespace
} // namespace orbanex
