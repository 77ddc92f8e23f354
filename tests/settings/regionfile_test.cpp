#include "linuxonly.h"
#include "scratchfolder.h"
#include "settings/regionfile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace orbanex {
namespace {

// A region is kept and read back exactly, fractions and the date line (west > east) included;
// what is not four numbers is no region.
TEST(RegionFile, KeepsTheRegionAndReadsItBack)
{
    test::ScratchFolder folder;
    const std::string path = folder / kRegionFileName;
    EXPECT_FALSE(LoadRegion(path));
    for (const RegionBox region : {RegionBox{50, -10, 60, 20}, RegionBox{-12.125, 170.5, 3.3, -175},
                                   RegionBox{0.1, 0.2, 0.3, 0.7}}) {
        SaveRegion(path, region);
        EXPECT_EQ(LoadRegion(path), region);
    }
    EXPECT_EQ(test::ReadWholeFile(path), "0.1,0.2,0.3,0.7\r\n");
    for (const char* text : {"", "50,-10,60", "50,-10,60,20,5", "a,b,c,d", "50,-10,60,nan",
                             "50, -10,60,20", "50,-10,60,20x"}) {
        test::WriteWholeFile(path, text);
        EXPECT_FALSE(LoadRegion(path)) << text;
    }
    test::WriteWholeFile(path, "50,-10,60,20\n");
    EXPECT_EQ(LoadRegion(path), (RegionBox{50, -10, 60, 20}));
}

#ifdef _WIN32
ORBANEX_LINUX_ONLY(RegionFile, "symbolic links")
#else
// A link standing at the file's name is replaced, and the file it named is left alone.
TEST(RegionFile, ALinkThereIsReplacedNotWrittenThrough)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "notes.txt", "mine");
    std::filesystem::create_symlink(folder / "notes.txt", folder / kRegionFileName);
    SaveRegion(folder / kRegionFileName, {1, 2, 3, 4});
    EXPECT_EQ(test::ReadWholeFile(folder / "notes.txt"), "mine");
    EXPECT_FALSE(std::filesystem::is_symlink(folder / kRegionFileName));
    EXPECT_EQ(LoadRegion(folder / kRegionFileName), (RegionBox{1, 2, 3, 4}));
}

// What stands there is read only if it is a small ordinary file, wherever a link leads: a device,
// a FIFO or a gibibyte is no region, and is never read whole.
TEST(RegionFile, OnlyASmallOrdinaryFileIsRead)
{
    test::ScratchFolder folder;
    const std::string path = folder / kRegionFileName;
    test::WriteWholeFile(folder / "huge", "50,-10,60,20\r\n");
    std::filesystem::resize_file(folder / "huge", std::uintmax_t{1} << 30);
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    test::WriteWholeFile(folder / "small", "50,-10,60,20\r\n");
    for (const char* target : {"/dev/zero", "huge", "fifo", "small"}) {
        std::filesystem::remove(path);
        std::filesystem::create_symlink(target, path);
        EXPECT_EQ(LoadRegion(path).has_value(), std::string(target) == "small") << target;
    }
}
#endif

} // namespace
} // namespace orbanex
