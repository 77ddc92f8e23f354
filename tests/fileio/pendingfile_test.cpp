#include "fileio/pendingfile.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace orbanex {
namespace {

using Naming = PendingFile::Naming;

// Both ways of keeping the file out of sight must behave alike.
class PendingFileTest : public testing::TestWithParam<Naming> {
protected:
    test::ScratchFolder folder;
};

TEST_P(PendingFileTest, AppearsOnlyOnCommit)
{
    PendingFile file(folder / "out", GetParam());
    file.File().WriteAll("data", 4);
    EXPECT_TRUE(test::FolderContents(folder.Path()).count("out") == 0);
    file.Commit();
    EXPECT_EQ(test::FolderContents(folder.Path()),
              (std::map<std::string, std::string>{{"out", "data"}}));
}

TEST_P(PendingFileTest, AbandonedLeavesEarlierFileAndNoTrace)
{
    test::WriteWholeFile(folder / "out", "earlier");
    {
        PendingFile file(folder / "out", GetParam());
        file.File().WriteAll("data", 4);
    }
    EXPECT_EQ(test::FolderContents(folder.Path()),
              (std::map<std::string, std::string>{{"out", "earlier"}}));
}

TEST_P(PendingFileTest, ReplacesASymbolicLinkInsteadOfWritingThroughIt)
{
    test::WriteWholeFile(folder / "target", "kept");
    ASSERT_EQ(::symlink((folder / "target").c_str(), (folder / "out").c_str()), 0);
    PendingFile file(folder / "out", GetParam());
    file.File().WriteAll("data", 4);
    file.Commit();
    EXPECT_EQ(test::FolderContents(folder.Path()),
              (std::map<std::string, std::string>{{"out", "data"}, {"target", "kept"}}));
}

INSTANTIATE_TEST_SUITE_P(Namings, PendingFileTest,
                         testing::Values(Naming::UnnamedWherePossible, Naming::AlwaysNamed));

} // namespace
} // namespace orbanex
