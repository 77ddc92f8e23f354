#include "errortext.h"
#include "fileio/folders.h"
#include "fileio/volumes.h"
#include "scratchfolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbanex {
namespace {

std::vector<std::string> Sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ListFolder, SeparatesFilesFromFoldersAndFollowsLinks)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "a.hrp", "");
    test::WriteWholeFile(folder / ".hidden.hrp", "");
    ASSERT_EQ(::mkdir((folder / "sub").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((folder / ".cache").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("a.hrp", (folder / "link.hrp").c_str()), 0);
    ASSERT_EQ(::symlink("sub", (folder / "linked-sub").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (folder / "broken.hrp").c_str()), 0);

    EXPECT_EQ(Sorted(ListFolder(folder.Path(), EntryKind::File)),
              (std::vector<std::string>{"a.hrp", "link.hrp"}));
    EXPECT_EQ(Sorted(ListFolder(folder.Path(), EntryKind::Folder)),
              (std::vector<std::string>{"linked-sub", "sub"}));
    EXPECT_EQ(test::ErrorOf([&] { ListFolder(folder / "missing", EntryKind::File); }),
              "File not found");
}

TEST(CurrentFolder, EndsWithASlash)
{
    const std::string folder = CurrentFolder();
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(FolderExists(folder));
}

TEST(Volumes, RootIsAlwaysOffered)
{
    const std::vector<std::string> volumes = ListVolumes();
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.front(), "/");
    EXPECT_TRUE(std::find(volumes.begin(), volumes.end(), "/proc") == volumes.end());
}

TEST(Volumes, AFolderBelongsToTheLongestContainingVolume)
{
    const std::vector<std::string> volumes{"/", "/media/usb", "/media/usb2", "/home"};
    EXPECT_EQ(VolumeOf("/media/usb/passes", volumes), "/media/usb");
    EXPECT_EQ(VolumeOf("/media/usb2", volumes), "/media/usb2");
    EXPECT_EQ(VolumeOf("/media/usb22/x", volumes), "/");
    EXPECT_EQ(VolumeOf("/home/", volumes), "/home");
    EXPECT_EQ(VolumeOf("/tmp", volumes), "/");
}

} // namespace
} // namespace orbanex
