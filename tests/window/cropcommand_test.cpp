// The Crop command: its progress, its cancel, and a pass changed since its selection.
#include "passfiles.h"
#include "scratchfolder.h"
#include "syntheticpass.h"
#include "windowfixture.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

using Bar = MainView::Bar;
using Field = MainView::Field;
constexpr std::int64_t kRecord = 15872;

TEST(CropCommand, WritesTheRangeAndResets)
{
    test::WindowFixture fixture;
    const std::string source = test::StartWithPass(fixture, 4322, "NOAA18.HRP");
    fixture.MoveBar(Bar::Start, 1200);
    fixture.MoveBar(Bar::End, 3000);
    fixture.view.duringWork = [&fixture] { EXPECT_TRUE(fixture.view.cropping); };

    fixture.Window().CropClick();

    EXPECT_EQ(fixture.view.errors, std::vector<std::string>{});
    EXPECT_TRUE(test::ReadWholeFile(fixture.StartFolder() + "NOAA18-1200-3000-crop.HRP") ==
                test::RecordsOf(source, kRecord, 0, 1) +
                    test::RecordsOf(source, kRecord, 1200, 3000));
    EXPECT_FALSE(fixture.view.cropEnabled);
    EXPECT_FALSE(fixture.view.cropping);
    EXPECT_EQ(fixture.view.progress, 0);
    EXPECT_EQ(fixture.view.progressShown, (std::vector<int>{100, 0}));
}

// The time fields' hints give the UTC time of their line once the lines' times are read, on a
// thread of their own; they go with the pass. The crop keeps the archive header and exactly the
// chosen lines.
TEST(CropCommand, TimeHintsAndCropOfAnArchivedPass)
{
    test::WindowFixture fixture;
    test::SyntheticPass made;
    made.lines = 2000;
    made.archiveHeader = true;
    const std::string bytes = test::MakeLevel1bPass(made);
    test::WriteWholeFile(fixture.StartFolder() + "pass.hrp", bytes);
    test::WriteWholeFile(fixture.StartFolder() + "plain.hrp", test::MakePassFile(kRecord, 2001));
    fixture.Start();
    ASSERT_TRUE(fixture.Select("pass.hrp"));
    fixture.MoveBar(Bar::Start, 7);
    fixture.MoveBar(Bar::End, 1000);
    EXPECT_EQ(fixture.view.fields[Field::StartTime], "0:01");
    ASSERT_TRUE(
        fixture.RunPostedUntil([&] { return !fixture.view.hints[Field::EndTime].empty(); }));
    EXPECT_EQ(fixture.view.hints[Field::StartTime], "2012-06-24T12:00:01.000Z");
    EXPECT_EQ(fixture.view.hints[Field::EndTime], "2012-06-24T12:02:46.500Z");

    fixture.Window().CropClick();
    EXPECT_EQ(fixture.view.errors, std::vector<std::string>{});
    const std::size_t header = 512 + kRecord;
    EXPECT_TRUE(test::ReadWholeFile(fixture.StartFolder() + "pass-7-1000-crop.hrp") ==
                bytes.substr(0, header) + bytes.substr(header + 6 * kRecord, 993 * kRecord));

    ASSERT_TRUE(fixture.Select("plain.hrp"));
    EXPECT_EQ(fixture.view.hints[Field::StartTime], "");
    EXPECT_EQ(fixture.view.hints[Field::EndTime], "");
}

TEST(CropCommand, AFailedCropCanBeTriedAgain)
{
    test::WindowFixture fixture;
    test::StartWithPass(fixture, 4322);
    // A folder stands where the crop would go.
    const std::string output = fixture.StartFolder() + "noaa18-1-4321-crop.hrp";
    std::filesystem::create_directory(output);
    fixture.Window().CropClick();
    ASSERT_EQ(fixture.view.errors.size(), 1u);
    EXPECT_TRUE(fixture.view.cropEnabled);
    EXPECT_TRUE(std::filesystem::is_directory(output));

    std::filesystem::remove(output);
    fixture.Window().CropClick();
    EXPECT_EQ(fixture.view.errors.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(output), 4321u * kRecord);
}

// A pass replaced or changed between its selection and Crop (a station writing the next pass
// under the same name) is not cropped with the layout read at the selection: the window says so
// and Crop waits for the pass to be selected again.
TEST(CropCommand, APassChangedSinceItWasSelectedIsNotCropped)
{
    const std::string changed =
        "noaa18.hrp has changed since it was selected; select it again to crop it.";
    for (const bool replaced : {false, true}) {
        test::WindowFixture fixture;
        test::StartWithPass(fixture, 4322);
        const std::string path = fixture.StartFolder() + "noaa18.hrp";
        if (replaced) {
            // The next pass, of the same size, written beside it and moved over it.
            test::WriteWholeFile(path + ".part", test::MakePassFile(kRecord, 4322));
            std::filesystem::rename(path + ".part", path);
        } else {
            test::ResizeFile(path, 3000 * kRecord);
        }
        fixture.Window().CropClick();
        EXPECT_EQ(fixture.view.errors, std::vector<std::string>{changed}) << replaced;
        EXPECT_FALSE(fixture.view.cropEnabled) << replaced;
        EXPECT_FALSE(fixture.view.cropping) << replaced;
        EXPECT_EQ(test::FolderContents(fixture.StartFolder()).size(), 2u) << replaced;

        ASSERT_TRUE(fixture.Select("noaa18.hrp"));
        EXPECT_TRUE(fixture.view.cropEnabled) << replaced;
        fixture.Window().CropClick();
        EXPECT_EQ(fixture.view.errors.size(), 1u) << replaced;
        EXPECT_EQ(test::FolderContents(fixture.StartFolder()).size(), 3u) << replaced;
    }
}

TEST(CropCommand, EscapeCancelsACropAndLeavesNothing)
{
    test::WindowFixture fixture;
    test::StartWithPass(fixture, 4322);
    // Esc comes with the progress bar part of the way.
    fixture.view.duringWork = [&fixture] {
        fixture.view.ShowProgress(40);
        fixture.Window().CancelCrop();
    };
    fixture.Window().CropClick();
    EXPECT_EQ(fixture.view.errors, std::vector<std::string>{});
    EXPECT_EQ(fixture.view.progress, 0);
    EXPECT_EQ(test::FolderContents(fixture.StartFolder()).size(), 2u); // pass, settings
    EXPECT_TRUE(fixture.view.cropEnabled);
    EXPECT_FALSE(fixture.view.cropping);
    EXPECT_FALSE(fixture.view.closed);
}

TEST(CropCommand, ClosingTheWindowCancelsACropThenCloses)
{
    test::WindowFixture fixture;
    test::StartWithPass(fixture, 4322);
    fixture.view.duringWork = [&fixture] { EXPECT_FALSE(fixture.Window().CloseQuery()); };
    fixture.Window().CropClick();
    EXPECT_EQ(test::FolderContents(fixture.StartFolder()).size(), 2u);
    EXPECT_TRUE(fixture.view.closed);
    EXPECT_TRUE(fixture.Window().CloseQuery());
}

} // namespace
} // namespace orbanex
