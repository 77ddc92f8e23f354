/*
 * Checks the listing of folders, the form of the current folder's path and the matching of a path
 * to the volume it lies on. The listing tests build a scratch folder and compare the names
 * ListFolder returns for each EntryKind. VolumeOf takes the volume list as an argument, so its
 * Linux test passes a made-up one and does not depend on what is mounted.
 */
#include "errortext.h"
#include "fileio/folders.h"
#include "fileio/paths.h"
#include "fileio/volumes.h"
#include "linuxonly.h"
#include "scratchfolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orbanex {
namespace {

TEST(ListFolder, SeparatesFilesFromFoldersAndLeavesOutHiddenOnes)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "a.hrp", "");
    test::WriteWholeFile(folder / ".hidden.hrp", "");
    ASSERT_TRUE(test::MakeFolder(folder / "sub"));
    ASSERT_TRUE(test::MakeFolder(folder / ".cache"));

    EXPECT_EQ(ListFolder(folder.Path(), EntryKind::File), std::vector<std::string>{"a.hrp"});
    EXPECT_EQ(ListFolder(folder.Path(), EntryKind::Folder), std::vector<std::string>{"sub"});
    EXPECT_EQ(test::ErrorOf([&] { ListFolder(folder / "missing", EntryKind::File); }),
              "File not found");
}

TEST(CurrentFolder, EndsWithASeparator)
{
    const std::string folder = CurrentFolder();
    EXPECT_EQ(folder.back(), kPathSeparator);
    EXPECT_TRUE(FolderExists(folder));
}

#ifdef _WIN32
ORBANEX_LINUX_ONLY(ListFolder, "symbolic links, mount points")

TEST(Volumes, DrivesAreOffered)
{
    const std::vector<std::string> volumes = ListVolumes();
    EXPECT_TRUE(std::find(volumes.begin(), volumes.end(), "C:\\") != volumes.end());
    // The drive letter matches whatever its case, and the answer is spelled as in the list.
    EXPECT_EQ(VolumeOf("c:\\passes", volumes), "C:\\");
}
#else
// Lets the link test compare names without relying on the order in which ListFolder returns them.
std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ListFolder, FollowsLinksAndLeavesOutThoseToNowhere)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "a.hrp", "");
    ASSERT_TRUE(test::MakeFolder(folder / "sub"));
    // A relative target is resolved from the folder that holds the link, so these links work
    // whatever the current folder is.
    ASSERT_EQ(::symlink("a.hrp", (folder / "link.hrp").c_str()), 0);
    ASSERT_EQ(::symlink("sub", (folder / "linked-sub").c_str()), 0);
    // With no target it is neither a file nor a folder, so both listings must lack it.
    ASSERT_EQ(::symlink("nowhere", (folder / "broken.hrp").c_str()), 0);

    EXPECT_EQ(Sorted(ListFolder(folder.Path(), EntryKind::File)),
              (std::vector<std::string>{"a.hrp", "link.hrp"}));
    EXPECT_EQ(Sorted(ListFolder(folder.Path(), EntryKind::Folder)),
              (std::vector<std::string>{"linked-sub", "sub"}));
}

TEST(Volumes, RootIsAlwaysOffered)
{
    const std::vector<std::string> volumes = ListVolumes();
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.front(), "/");
    EXPECT_TRUE(std::find(volumes.begin(), volumes.end(), "/proc") == volumes.end());
}

// A volume matches only up to a whole path component: "/media/usb22/x" starts with the text
// "/media/usb2", but a "2" follows instead of a separator, so it falls to "/". A volume's own path
// belongs to it, with or without a trailing separator.
TEST(Volumes, AFolderBelongsToTheLongestContainingVolume)
{
    const std::vector<std::string> volumes{"/", "/media/usb", "/media/usb2", "/home"};
    EXPECT_EQ(VolumeOf("/media/usb/passes", volumes), "/media/usb");
    EXPECT_EQ(VolumeOf("/media/usb2", volumes), "/media/usb2");
    EXPECT_EQ(VolumeOf("/media/usb22/x", volumes), "/");
    EXPECT_EQ(VolumeOf("/home/", volumes), "/home");
    EXPECT_EQ(VolumeOf("/tmp", volumes), "/");
}
#endif

} // namespace
} // namespace orbanex
