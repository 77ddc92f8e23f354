/*
 * Checks how many lines ReadLayout counts in a pass file of a given kind: the whole records that
 * fit in its size, less one for the header. CountLines opens a file and reads its layout for each
 * test here. The size cases use files stretched to a length and never filled with data, while the
 * error cases compare the text that test::ErrorOf takes from a thrown error.
 */
#include "errortext.h"
#include "fileio/filehandle.h"
#include "isolation.h"
#include "passfile/filekind.h"
#include "passfile/passlayout.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orbanex {
namespace {

std::int32_t CountLines(const std::string& path, int kind)
{
    return ReadLayout(FileHandle::OpenForReading(path), static_cast<FileKind>(kind)).lineCount;
}

struct CountCase {
    int kind;
    std::int64_t bytes;
    // -1 means that not even the header is whole; 0 is a header with no lines after it.
    std::int32_t lines;
};

void PrintTo(const CountCase& c, std::ostream* out)
{
    *out << "kind " << c.kind << ", " << c.bytes << " bytes";
}

class CountLinesBySize : public testing::TestWithParam<CountCase> {};

TEST_P(CountLinesBySize, WholeRecordsLessTheHeader)
{
    test::ScratchFolder folder;
    const std::string path = folder / "pass";
    // An empty file stretched to the size will do, as only its length matters to the count.
    test::WriteWholeFile(path, "");
    test::ResizeFile(path, GetParam().bytes);
    EXPECT_EQ(CountLines(path, GetParam().kind), GetParam().lines);
}

// A partial record at the end is dropped: 2 * 15872 + 1 bytes hold two whole records, so one line.
// The 13811798 bytes of the mixed case hold 870 whole records of 15872, hence 869 lines as kind 1.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CountLinesBySize,
    testing::Values(CountCase{1, 0, -1}, CountCase{1, 15871, -1}, CountCase{1, 15872, 0},
                    CountCase{1, 2 * 15872, 1}, CountCase{1, 2 * 15872 + 1, 1},
                    CountCase{2, 4322 * 15872, 4321},
                    // 1001 records of 13798 bytes, read as kind 3 and as kind 1.
                    CountCase{3, 1001 * 13798, 1000}, CountCase{1, 1001 * 13798, 869},
                    CountCase{4, 3601 * 13864, 3600}));

// Sparse files of some 30 TiB, more than most disk file systems allow but nothing to tmpfs.
TEST(CountLines, RefusesACountBeyondInt32)
{
    test::ScratchFolder folder;
    std::string whyNot;
    const auto result = test::RunOnSmallDisk(
        folder.Path(), 65536,
        [](const std::string& at) {
            const auto countOfSize = [&at](std::int64_t bytes) {
                test::WriteWholeFile(at + "huge", "");
                test::ResizeFile(at + "huge", bytes);
                std::string count;
                const std::string error =
                    test::ErrorOf([&] { count = std::to_string(CountLines(at + "huge", 1)); });
                return count.empty() ? error : count;
            };
            // 2147483648 records less the header give 2147483647, the largest std::int32_t; with
            // one record more the count no longer fits.
            return countOfSize(2147483648LL * 15872) + " / " + countOfSize(2147483649LL * 15872);
        },
        whyNot);
    if (!result)
        GTEST_SKIP() << "cannot mount a tmpfs: " << whyNot;
    EXPECT_EQ(*result, "2147483647 / File too large");
}

TEST(CountLines, ReportsFilesItCannotOpen)
{
    test::ScratchFolder folder;
    EXPECT_EQ(test::ErrorOf([&] { CountLines(folder / "missing.hrp", 1); }), "File not found");
    EXPECT_EQ(test::ErrorOf([&] { CountLines(folder.Path(), 1); }), "File access denied");
}

// Write-protected files count; unreadable ones are refused.
TEST(CountLines, NeedsOnlyReadAccess)
{
    test::ScratchFolder folder;
    std::string whyNot;
    // root may read a file whatever its mode, so the unreadable case needs an ordinary user.
    const auto result = test::RunUnprivileged(
        folder.Path(),
        [](const std::string& at) {
            test::WriteWholeFile(at + "readonly.hrp", std::string(3 * 15872, 'r'));
            test::WriteWholeFile(at + "unreadable.hrp", std::string(3 * 15872, 'u'));
            ::chmod((at + "readonly.hrp").c_str(), 0444);
            ::chmod((at + "unreadable.hrp").c_str(), 0000);
            return std::to_string(CountLines(at + "readonly.hrp", 1)) + " / " +
                   test::ErrorOf([&] { CountLines(at + "unreadable.hrp", 1); });
        },
        whyNot);
    if (!result)
        GTEST_SKIP() << "cannot run as an unprivileged user: " << whyNot;
    EXPECT_EQ(*result, "2 / File access denied");
}

} // namespace
} // namespace orbanex
