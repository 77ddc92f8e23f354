// The pass as a picture: its size and colours, and where it may be written.
#include "childprocess.h"
#include "linuxonly.h"
#include "passfile/bytefields.h"
#include "passfiles.h"
#include "scratchfolder.h"
#include "syntheticpass.h"

#include <filesystem>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace orbanex {
namespace {

const std::string kProgram = ORBANEX_CROP_BINARY;
constexpr std::size_t kRecord = 15872;

test::ProcessResult Crop(const std::vector<std::string>& args, const std::string& folder)
{
    std::vector<std::string> argv{kProgram};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::RunProcess(argv, folder);
}

std::string PicturePass()
{
    test::SyntheticPass made;
    made.lines = 60;
    return test::MakeLevel1bPass(made);
}

// The PNG's size and colour type (0 grey, 2 RGB) from its header.
std::string PngShape(const std::string& png)
{
    if (png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return "not a PNG";
    return std::to_string(U32BE(png, 16)) + "x" + std::to_string(U32BE(png, 20)) + " type " +
           std::to_string(static_cast<unsigned char>(png[25]));
}

TEST(QuickLookPng, IsTheWidthAskedWithLinesScaledAlike)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 1000;
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    ASSERT_EQ(Crop({"--quicklook", "a.png", "pass.hrp"}, folder.Path()).status, 0);
    EXPECT_EQ(PngShape(test::ReadWholeFile(folder / "a.png")), "512x250 type 0");
    // A range is marked in colour.
    ASSERT_EQ(Crop({"--quicklook", "b.png", "--width", "200", "--channel", "2", "--from-utc",
                    "12:00:10", "pass.hrp"},
                   folder.Path())
                  .status,
              0);
    EXPECT_EQ(PngShape(test::ReadWholeFile(folder / "b.png")), "200x97 type 2");
}

TEST(QuickLookPng, RefusesWhatItCannotDraw)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "plain.hrp", test::MakePassFile(kRecord, 20));
    test::WriteWholeFile(folder / "other.hrp", test::MakePassFile(kRecord, 20));
    const test::ProcessResult noPicture =
        Crop({"--quicklook", "a.png", "plain.hrp"}, folder.Path());
    EXPECT_EQ(noPicture.status, 1);
    EXPECT_NE(noPicture.err.find("plain.hrp: no picture: "), std::string::npos) << noPicture.err;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--quicklook", "a.png", "plain.hrp", "other.hrp"},
          {"--channel", "2", "plain.hrp"},
          {"--quicklook", "a.png", "--channel", "6", "plain.hrp"},
          {"--quicklook", "a.png", "--width", "0", "plain.hrp"},
          {"--quicklook", "a.png", "--update-header", "plain.hrp"}})
        EXPECT_EQ(Crop(args, folder.Path()).status, 2) << args[0] << " " << args[1];
    EXPECT_EQ(test::FolderNames(folder.Path()).size(), 2u);
}

struct TargetCase {
    const char* name;
    std::string target;
    int status;
    const char* message; // on the error stream; empty where the picture is written
};

void PrintTo(const TargetCase& c, std::ostream* out)
{
    *out << c.name;
}

class PictureTarget : public testing::TestWithParam<TargetCase> {};

// The picture replaces only an earlier picture: never the pass it shows, however it is named,
// nor a file the user did not mean (--quicklook *.hrp, the picture's name forgotten).
TEST_P(PictureTarget, ReplacesOnlyAnEarlierPicture)
{
    const TargetCase& c = GetParam();
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "a.hrp", PicturePass());
    test::WriteWholeFile(folder / "b.hrp", test::MakePassFile(kRecord, 20));
    test::WriteWholeFile(folder / "old.png", "\x89PNG\r\n\x1a\nan earlier picture");
    test::WriteWholeFile(folder / "empty.png", "");
    std::filesystem::create_directory(folder / "folder.png");
#ifndef _WIN32
    std::filesystem::create_symlink("a.hrp", folder / "link.png");
#endif
    auto expected = test::FolderContents(folder.Path());

    const test::ProcessResult result = Crop({"--quicklook", c.target, "a.hrp"}, folder.Path());
    EXPECT_EQ(result.status, c.status) << result.err;
    const auto after = test::FolderContents(folder.Path());
    if (*c.message) {
        EXPECT_NE(result.err.find(std::string("a.hrp: cannot write its picture ") + c.message),
                  std::string::npos)
            << result.err;
    } else {
        EXPECT_EQ(result.out, "wrote " + c.target + "\n");
        ASSERT_TRUE(after.count(c.target));
        EXPECT_EQ(PngShape(after.at(c.target)), "512x15 type 0");
        expected[c.target] = after.at(c.target);
    }
    EXPECT_TRUE(after == expected);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PictureTarget,
    testing::Values(
        TargetCase{"New", "new.png", 0, ""}, TargetCase{"EarlierPicture", "old.png", 0, ""},
        TargetCase{"EmptyFile", "empty.png", 0, ""},
        TargetCase{"ThePass", "a.hrp", 1, "a.hrp: it is the pass being drawn; not replaced"},
        TargetCase{"ThePassSpeltOtherwise", "./a.hrp", 1, "./a.hrp: it is the pass being drawn"},
        TargetCase{"AnotherFile", "b.hrp", 1, "b.hrp: it exists and is not a PNG picture"},
        TargetCase{"Folder", "folder.png", 1, "folder.png: not a regular file"}),
    [](const testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

#ifdef _WIN32
ORBANEX_LINUX_ONLY(PictureTarget, "symbolic links, devices and FIFOs")
#else
INSTANTIATE_TEST_SUITE_P(
    LinuxTargets, PictureTarget,
    testing::Values(TargetCase{"LinkToThePass", "link.png", 1, "link.png: it is the pass being"}),
    [](const testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

// Into a character device or a FIFO the picture is written as cp writes, and the node stays what
// it was; "-" is the standard output.
TEST(PictureTarget, DevicesAndFifosAreWrittenInPlace)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "a.hrp", PicturePass());
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0644), 0);

    const test::ProcessResult toNull = Crop({"--quicklook", "/dev/null", "a.hrp"}, folder.Path());
    EXPECT_EQ(toNull.status, 0) << toNull.err;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    const test::ProcessResult toFull = Crop({"--quicklook", "/dev/full", "a.hrp"}, folder.Path());
    EXPECT_EQ(toFull.status, 1);
    EXPECT_NE(toFull.err.find("a.hrp: cannot write its picture /dev/full: Disk full"),
              std::string::npos)
        << toFull.err;

    const test::ProcessResult toOut = Crop({"--quicklook", "-", "a.hrp"}, folder.Path());
    EXPECT_EQ(toOut.status, 0) << toOut.err;
    EXPECT_EQ(PngShape(toOut.out), "512x15 type 0");

    const test::ProcessResult toFifo = test::RunProcess(
        {"/bin/sh", "-c", "cat fifo > got & '" + kProgram + "' --quicklook fifo a.hrp; wait"},
        folder.Path());
    EXPECT_EQ(toFifo.status, 0) << toFifo.err;
    EXPECT_EQ(PngShape(test::ReadWholeFile(folder / "got")), "512x15 type 0");
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo"));
    EXPECT_EQ(test::FolderNames(folder.Path()), (std::vector<std::string>{"a.hrp", "fifo", "got"}));
}
#endif

} // namespace
} // namespace orbanex
