// The changes that make a level-1b crop a file of its own, checked on the bytes they change.
#include "crop/headerupdate.h"
#include "passfile/bytefields.h"
#include "passfile/level1brecord.h"
#include "passfiles.h"
#include "scratchfolder.h"
#include "syntheticpass.h"

#include <gtest/gtest.h>

namespace orbanex {
namespace {

// The patches are at the crop's own offsets.
std::string Patched(std::string bytes, const std::vector<BytePatch>& patches)
{
    for (const BytePatch& patch : patches)
        bytes.replace(static_cast<std::size_t>(patch.offset), patch.bytes.size(), patch.bytes);
    return bytes;
}

// A crop of lines 601-1800 of an archived pass: the record counts, the start and end, the data set
// names and the scan-line numbers describe the crop.
TEST(HeaderUpdate, DescribesTheCrop)
{
    test::SyntheticPass made;
    made.lines = 2400;
    made.picture = false;
    made.archiveHeader = true;
    test::ScratchFolder folder;
    const std::string bytes = test::MakeLevel1bPass(made);
    test::WriteWholeFile(folder / "pass.l1b", bytes);
    const PassDescription pass = DescribePass(folder.Path(), "pass.l1b");
    const std::size_t header = level1b::kArchiveHeaderBytes;
    const std::size_t record = level1b::kRecordBytes;
    const std::string crop =
        bytes.substr(0, header + record) + bytes.substr(header + record * 601, record * 1200);
    const std::string updated = Patched(crop, HeaderUpdateFor(pass, 601, 1801));

    EXPECT_EQ(U16BE(updated, header + level1b::kDataRecordCountAt), 1200u);
    EXPECT_EQ(U32BE(updated, header + level1b::kStartAt + 8),
              static_cast<std::uint32_t>(made.TimeOf(601) % 86'400'000));
    EXPECT_EQ(U32BE(updated, header + level1b::kEndAt + 8),
              static_cast<std::uint32_t>(made.TimeOf(1800) % 86'400'000));
    const std::string name = updated.substr(header + level1b::kDataSetNameAt, 42);
    EXPECT_EQ(name.substr(19, 11), "S1201.E1204") << name;
    EXPECT_EQ(updated.substr(level1b::kArchiveDataSetNameAt, 42), name);
    EXPECT_EQ(updated.substr(level1b::kArchiveRecordCountAt, level1b::kArchiveRecordCountWidth),
              "001201");
    EXPECT_EQ(U16BE(updated, header + record), 1u);
    EXPECT_EQ(U16BE(updated, header + record * 1200), 1200u);
}

TEST(HeaderUpdate, RefusesWhatCannotDescribeACrop)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "pass.hpt", test::MakePassFile(13864, 100));
    const PassDescription frames = DescribePass(folder.Path(), "pass.hpt");
    EXPECT_THROW(HeaderUpdateFor(frames, 1, 50), HeaderNotUpdatable);

    test::SyntheticPass made;
    made.lines = 100;
    made.picture = false;
    test::WriteWholeFile(folder / "pass.l1b", test::MakeLevel1bPass(made));
    const PassDescription pass = DescribePass(folder.Path(), "pass.l1b");
    EXPECT_THROW(HeaderUpdateFor(pass, 50, 50), HeaderNotUpdatable);
}

} // namespace
} // namespace orbanex
