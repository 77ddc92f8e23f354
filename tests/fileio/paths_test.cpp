/*
 * Checks how FolderOf and NameOf split a path in two and how WithSeparator readies a folder for a
 * name to be appended. The paths are never created, so the results must follow from their
 * spelling. Windows adds drives, shares and the backslash.
 */
#include "fileio/paths.h"

#include <gtest/gtest.h>

namespace orbanex {
namespace {

struct PathCase {
    const char* path;
    const char* folder;
    const char* name;
};

// Where a path's folder ends and its name begins, roots and drives included.
TEST(Paths, FolderAndName)
{
    for (const PathCase& c : {
             // The list's element type is deduced from this row alone, so it must name PathCase;
             // the bare braces after it convert to that.
             PathCase{"a/b.hrp", "a", "b.hrp"},
             {"b.hrp", ".", "b.hrp"},
             {"/b.hrp", "/", "b.hrp"},
             {"/a/b/c.hrp", "/a/b", "c.hrp"},
#ifdef _WIN32
             {"C:\\a\\b.hrp", "C:\\a", "b.hrp"},
             {"C:\\b.hrp", "C:\\", "b.hrp"},
             // A drive's current folder, not its root.
             {"D:x.hrp", "D:", "x.hrp"},
             {"\\\\?\\D:\\x.hrp", "\\\\?\\D:\\", "x.hrp"},
             {"\\\\?\\D:\\in\\x.hrp", "\\\\?\\D:\\in", "x.hrp"},
             {"\\\\server\\share\\x.hrp", "\\\\server\\share\\", "x.hrp"},
             {"\\\\?\\UNC\\server\\share\\x.hrp", "\\\\?\\UNC\\server\\share\\", "x.hrp"},
             {"in/x.hrp", "in", "x.hrp"},
#endif
         }) {
        // The separator stays only where it belongs to a root: "/b.hrp" gives "/", but
        // "/a/b/c.hrp" gives "/a/b".
        EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(NameOf(c.path), c.name) << c.path;
    }
}

TEST(Paths, WithSeparatorTakesAName)
{
    // An empty folder stays empty: a separator would turn a relative name into one at the root.
    EXPECT_EQ(WithSeparator(""), "");
    EXPECT_EQ(WithSeparator("/"), "/");
#ifdef _WIN32
    EXPECT_EQ(WithSeparator("out"), "out\\");
    EXPECT_EQ(WithSeparator("out/"), "out/");
    // "D:\\" would mean the drive's root instead of its current folder.
    EXPECT_EQ(WithSeparator("D:"), "D:");
    EXPECT_EQ(WithSeparator("D:\\"), "D:\\");
#else
    EXPECT_EQ(WithSeparator("out"), "out/");
    EXPECT_EQ(WithSeparator("out/"), "out/");
#endif
}

} // namespace
} // namespace orbanex
