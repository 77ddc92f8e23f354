/*
 * Checks that CopyRange appends a byte range of one file to whatever its output handle leads to.
 * One test copies from file to file, the other from file to pipe. Both compare the bytes that
 * arrive with slices of the same generated text, and both ask for a range that runs past its end.
 */
#include "errortext.h"
#include "fileio/rangecopy.h"
#include "linuxonly.h"
#include "scratchfolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orbanex {
namespace {

std::string Alphabet()
{
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += static_cast<char>('a' + i % 26);
    return bytes;
}

// Whatever copies it, the kernel or this process; a range past the end fails.
TEST(CopyRange, AppendsTheRange)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "in", Alphabet());
    const FileHandle in = FileHandle::OpenForReading(folder / "in");
    FileHandle out = FileHandle::CreateForWriting(folder / "out");
    CopyRange(in, 0, out, 3);
    CopyRange(in, 500, out, 400);
    // 900 + 200 is past the 1000 bytes there are. The comparison below takes only the first 403
    // bytes (3 + 400), so it holds whether or not the failed copy wrote some of the last 100.
    EXPECT_EQ(test::ErrorOf([&] { CopyRange(in, 900, out, 200); }), "Read beyond end of file");
    out.Close();
    EXPECT_EQ(test::ReadWholeFile(folder / "out").substr(0, 403),
              Alphabet().substr(0, 3) + Alphabet().substr(500, 400));
}

#ifdef _WIN32
ORBANEX_LINUX_ONLY(CopyRange, "the kernel's copy and its refusal")
#else
// The kernel refuses to copy into a pipe, so this takes the buffered way.
TEST(CopyRange, FallsBackToReadAndWrite)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "in", Alphabet());
    const FileHandle in = FileHandle::OpenForReading(folder / "in");
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    FileHandle readEnd(pipeFds[0]);
    const FileHandle writeEnd(pipeFds[1]);
    // 600 bytes fit in the pipe's buffer, so the copy can finish before anything reads; a range
    // larger than the buffer would block this single thread.
    CopyRange(in, 10, writeEnd, 600);
    std::string got(600, '\0');
    ASSERT_EQ(::read(readEnd.Handle(), got.data(), got.size()), 600);
    EXPECT_EQ(got, Alphabet().substr(10, 600));
    EXPECT_EQ(test::ErrorOf([&] { CopyRange(in, 900, writeEnd, 200); }), "Read beyond end of file");
}
#endif

} // namespace
} // namespace orbanex
