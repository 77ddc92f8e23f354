#include "errortext.h"
#include "fileio/pendingfile.h"
#include "isolation.h"
#include "linuxonly.h"
#include "scratchfolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#endif

namespace orbanex {
namespace {

using Naming = PendingFile::Naming;
using Placing = PendingFile::Placing;

// Both ways of keeping the file out of sight must behave alike.
class PendingFileTest : public testing::TestWithParam<Naming> {
protected:
    test::ScratchFolder folder;
};

TEST_P(PendingFileTest, AppearsOnlyOnCommit)
{
    PendingFile file(folder / "out", 0666, GetParam());
    file.File().WriteAll("data", 4);
    const std::vector<std::string> before = test::FolderNames(folder.Path());
    EXPECT_TRUE(std::find(before.begin(), before.end(), "out") == before.end());
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(test::FolderContents(folder.Path()),
              (std::map<std::string, std::string>{{"out", "data"}}));
}

TEST_P(PendingFileTest, AbandonedLeavesEarlierFileAndNoTrace)
{
    test::WriteWholeFile(folder / "out", "earlier");
    {
        PendingFile file(folder / "out", 0666, GetParam());
        file.File().WriteAll("data", 4);
    }
    EXPECT_EQ(test::FolderContents(folder.Path()),
              (std::map<std::string, std::string>{{"out", "earlier"}}));
}

// Whatever took the name while the file was written stays.
TEST_P(PendingFileTest, KeepingExistingRefusesATakenNameAndLeavesNoTrace)
{
    PendingFile toFile(folder / "file", 0666, GetParam());
    test::WriteWholeFile(folder / "file", "came first");
    EXPECT_FALSE(toFile.Commit(Placing::KeepExisting));
    EXPECT_EQ(test::FolderNames(folder.Path()), (std::vector<std::string>{"file"}));
    EXPECT_EQ(test::ReadWholeFile(folder / "file"), "came first");

    PendingFile free(folder / "free", 0666, GetParam());
    EXPECT_TRUE(free.Commit(Placing::KeepExisting));
    EXPECT_EQ(test::FolderNames(folder.Path()), (std::vector<std::string>{"file", "free"}));
}

// A checker shared by a batch does not look at a name it found free again; a folder made there
// in between is still never replaced, and nothing is left behind.
TEST_P(PendingFileTest, FolderMadeAfterTheCheckIsStillRefused)
{
    PlaceChecker places;
    places.Check(folder / "out");
    ASSERT_TRUE(test::MakeFolder(folder / "out"));
    {
        PendingFile file(folder / "out", 0666, places, GetParam());
        EXPECT_EQ(test::ErrorOf([&] { file.Commit(); }), "File access denied");
    }
    PendingFile kept(folder / "out", 0666, places, GetParam());
    EXPECT_FALSE(kept.Commit(Placing::KeepExisting));
    EXPECT_EQ(test::FolderNames(folder.Path()), std::vector<std::string>{"out"});
}

#ifdef _WIN32
ORBANEX_LINUX_ONLY(PendingFile, "symbolic links, permission bits, a missing /proc")

// A file Windows will not let go of is not replaced, and nothing of the new one stays.
// Windows does not let a read-only file, or one open elsewhere, be replaced: that is found before
// anything is written, and again at the end for a file made read-only meanwhile.
TEST(PendingFileOnWindows, ReadOnlyOrInUseTargetIsRefusedClearly)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "read-only", "kept");
    ASSERT_TRUE(::SetFileAttributesA((folder / "read-only").c_str(), FILE_ATTRIBUTE_READONLY));
    test::WriteWholeFile(folder / "in-use", "kept");
    const HANDLE holder = ::CreateFileA((folder / "in-use").c_str(), GENERIC_READ, 0, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    for (const char* name : {"read-only", "in-use"})
        EXPECT_EQ(test::ErrorOf([&] { PendingFile file(folder / name); }), "File access denied")
            << name;
    ::CloseHandle(holder);

    test::WriteWholeFile(folder / "made-read-only", "kept");
    {
        PendingFile file(folder / "made-read-only");
        file.File().WriteAll("data", 4);
        ASSERT_TRUE(
            ::SetFileAttributesA((folder / "made-read-only").c_str(), FILE_ATTRIBUTE_READONLY));
        EXPECT_EQ(test::ErrorOf([&] { file.Commit(); }), "File access denied");
    }
    EXPECT_EQ(test::FolderContents(folder.Path()),
              (std::map<std::string, std::string>{
                  {"in-use", "kept"}, {"made-read-only", "kept"}, {"read-only", "kept"}}));
    for (const char* name : {"read-only", "made-read-only"})
        ::SetFileAttributesA((folder / name).c_str(), FILE_ATTRIBUTE_NORMAL);
}

#else
TEST_P(PendingFileTest, ReplacesASymbolicLinkInsteadOfWritingThroughIt)
{
    test::WriteWholeFile(folder / "target", "kept");
    ASSERT_EQ(::symlink((folder / "target").c_str(), (folder / "out").c_str()), 0);
    PendingFile file(folder / "out", 0666, GetParam());
    file.File().WriteAll("data", 4);
    file.Commit();
    EXPECT_EQ(test::FolderContents(folder.Path()),
              (std::map<std::string, std::string>{{"out", "data"}, {"target", "kept"}}));
}

TEST_P(PendingFileTest, KeepingExistingCountsALinkToNowhereAsTaken)
{
    PendingFile toLink(folder / "link", 0666, GetParam());
    ASSERT_EQ(::symlink("nowhere", (folder / "link").c_str()), 0);
    EXPECT_FALSE(toLink.Commit(Placing::KeepExisting));
    EXPECT_EQ(test::FolderContents(folder.Path()),
              (std::map<std::string, std::string>{{"link", "-> nowhere"}}));
}

TEST_P(PendingFileTest, TakesTheGivenPermissionsUnderTheUmask)
{
    const mode_t umask = ::umask(022);
    PendingFile privateFile(folder / "private", 0600, GetParam());
    PendingFile shared(folder / "shared", 0666, GetParam());
    privateFile.Commit();
    shared.Commit();
    ::umask(umask);
    struct stat info {};
    ASSERT_EQ(::stat((folder / "private").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((folder / "shared").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}
#endif

INSTANTIATE_TEST_SUITE_P(Namings, PendingFileTest,
                         testing::Values(Naming::UnnamedWherePossible, Naming::AlwaysNamed));

struct UnplaceableCase {
    const char* name;
    const char* path; // in the scratch folder, which holds a sub-folder "taken"
    const char* message;
};

void PrintTo(const UnplaceableCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnplaceablePath : public testing::TestWithParam<UnplaceableCase> {};

// Known before a byte is written, and nothing is left behind.
TEST_P(UnplaceablePath, IsRefusedAtCreation)
{
    test::ScratchFolder folder;
    ASSERT_TRUE(test::MakeFolder(folder / "taken"));
    EXPECT_EQ(test::ErrorOf([&] { PendingFile file(folder / GetParam().path); }),
              GetParam().message);
    EXPECT_EQ(test::FolderNames(folder.Path()), std::vector<std::string>{"taken"});
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UnplaceablePath,
    testing::Values(UnplaceableCase{"FolderAtTheName", "taken", "File access denied"},
                    UnplaceableCase{"NameTooLong",
                                    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
                                    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
                                    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
                                    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
                                    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
                                    "nnnnnn",
                                    "Invalid filename"},
                    UnplaceableCase{"MissingFolder", "gone/out", "File not found"}),
    [](const testing::TestParamInfo<UnplaceableCase>& info) { return info.param.name; });

// A chroot or a minimal container has no /proc to name an unnamed file through: the file is
// written under a temporary name from the start instead of failing at the end.
TEST(PendingFileWithoutProc, FallsBackToATemporaryName)
{
    test::ScratchFolder folder;
    std::string whyNot;
    const auto result = test::RunWithoutProc(
        folder.Path(),
        [](const std::string& at) {
            PendingFile file(at + "out");
            file.File().WriteAll("data", 4);
            file.Commit();
            return test::ReadWholeFile(at + "out");
        },
        whyNot);
    if (!result)
        GTEST_SKIP() << "cannot hide /proc: " << whyNot;
    EXPECT_EQ(*result, "data");
    EXPECT_EQ(test::FolderNames(folder.Path()), std::vector<std::string>{"out"});
}

} // namespace
} // namespace orbanex
