/*
 * Checks that an operating system error, given as an errno value or a Windows code, comes out of
 * FileError in a small set of fixed words, and that FileHandle reports failures in those same
 * words. The table tests convert codes directly; the FileHandle tests provoke real failures in a
 * scratch folder and compare the text that test::ErrorOf brings back. Several codes share one
 * message, so a changed wording usually touches more than one row.
 */
#include "errortext.h"
#include "fileio/fileerror.h"
#include "fileio/filehandle.h"
#include "scratchfolder.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

struct ErrnoCase {
    int error;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ErrnoCase; without it a failing case would be shown as raw bytes.
void PrintTo(const ErrnoCase& c, std::ostream* out)
{
    *out << c.message;
}

class FileErrorMessages : public testing::TestWithParam<ErrnoCase> {};

TEST_P(FileErrorMessages, NamesTheCause)
{
    EXPECT_STREQ(FileError::FromErrno(GetParam().error).what(), GetParam().message);
}

// EDQUOT is guarded because not every platform defines it. EIO stands for the codes without words
// of their own: their message carries the number.
INSTANTIATE_TEST_SUITE_P(SystemErrors, FileErrorMessages,
                         testing::Values(ErrnoCase{ENOENT, "File not found"},
                                         ErrnoCase{ENOTDIR, "File not found"},
                                         ErrnoCase{ENAMETOOLONG, "Invalid filename"},
                                         ErrnoCase{EMFILE, "Too many open files"},
                                         ErrnoCase{ENFILE, "Too many open files"},
                                         ErrnoCase{EACCES, "File access denied"},
                                         ErrnoCase{EROFS, "File access denied"},
                                         ErrnoCase{ENOSPC, "Disk full"},
#ifdef EDQUOT
                                         ErrnoCase{EDQUOT, "Disk full"},
#endif
                                         ErrnoCase{EIO, "I/O error 5"}));

#ifdef _WIN32
// Windows' codes get the same words as Linux's errno values.
TEST(FileErrorMessages, OfWindowsCodes)
{
    EXPECT_STREQ(FileError::FromWindowsError(2).what(), "File not found");
    EXPECT_STREQ(FileError::FromWindowsError(3).what(), "File not found");
    EXPECT_STREQ(FileError::FromWindowsError(5).what(), "File access denied");
    EXPECT_STREQ(FileError::FromWindowsError(32).what(), "File access denied");
    EXPECT_STREQ(FileError::FromWindowsError(112).what(), "Disk full");
    EXPECT_STREQ(FileError::FromWindowsError(206).what(), "Invalid filename");
    EXPECT_STREQ(FileError::FromWindowsError(1117).what(), "I/O error 1117");
    // Codes 5 and 32 read alike in what(), so the system's own text must be there as well.
    EXPECT_FALSE(FileError::FromWindowsError(32).SystemWords().empty());
}
#endif

TEST(FileHandle, OpeningReportsTheCause)
{
    test::ScratchFolder folder;
    const auto openError = [](const std::string& path) {
        return test::ErrorOf([&] { FileHandle::OpenForReading(path); });
    };
    EXPECT_EQ(openError(folder / "missing"), "File not found");
    EXPECT_EQ(openError(folder / "missing/inner"), "File not found");
    // 300 characters exceed the 255 that common file systems allow in one name.
    EXPECT_EQ(openError(folder / std::string(300, 'x')), "Invalid filename");
    // Linux lets a folder be opened read-only, so a plain open would not fail here.
    EXPECT_EQ(openError(folder.Path()), "File access denied");
}

TEST(FileHandle, ShortReadIsReadBeyondEnd)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "f", "abc");
    const FileHandle file = FileHandle::OpenForReading(folder / "f");
    char buffer[4];
    // Four bytes are asked of a file of three, so a short read has to end as an error; three bytes
    // from offset 0 end exactly at the end of the file and pass.
    EXPECT_EQ(test::ErrorOf([&] { file.ReadExactlyAt(buffer, 4, 0); }), "Read beyond end of file");
    EXPECT_EQ(test::ErrorOf([&] { file.ReadExactlyAt(buffer, 3, 0); }), "no error");
}

} // namespace
} // namespace orbanex
