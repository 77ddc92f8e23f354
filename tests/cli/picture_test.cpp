// The pass as a picture: its size and colours, and where it may be written.
#include "cropprocess.h"
#include "elementsets.h"
#include "linuxonly.h"
#include "passfile/bytefields.h"
#include "passfiles.h"
#include "picture/quicklook.h"
#include "pngimage.h"
#include "pngpicture.h"
#include "scratchfolder.h"
#include "syntheticpass.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace orbanex {
namespace {

using test::DecodeRgbPng;
using test::PngShape;
using test::RgbPicture;

using test::Crop;
constexpr std::size_t kRecord = 15872;

// Sixty lines at the default width of 512 make a picture 15 rows high, four lines to a row, which
// is the "512x15" the target tests look for. Changing the line count here changes that shape.
std::string PicturePass()
{
    test::SyntheticPass made;
    made.lines = 60;
    return test::MakeLevel1bPass(made);
}

// Built-in arrays do not compare by value, so the declared colours are turned into the type that
// At returns.
std::array<unsigned char, 3> Colour(const std::uint8_t (&colour)[3])
{
    return {colour[0], colour[1], colour[2]};
}

TEST(QuickLookPng, IsTheWidthAskedWithLinesScaledAlike)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 1000;
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    ASSERT_EQ(Crop({"--quicklook", "a.png", "pass.hrp"}, folder.Path()).status, 0);
    // The default width draws four lines to a row: 1000 lines make 250 rows.
    EXPECT_EQ(PngShape(test::ReadWholeFile(folder / "a.png")), "512x250 type 2");
    ASSERT_EQ(Crop({"--quicklook", "b.png", "--width", "200", "--channel", "2", "--from-utc",
                    "12:00:10", "pass.hrp"},
                   folder.Path())
                  .status,
              0);
    // Line scaling follows the width: 2048 / 200 = 10.24 lines to a row, and 1000 / 10.24 = 97.6
    // is cut to 97. All 1000 lines count, so --from-utc does not shorten the picture.
    EXPECT_EQ(PngShape(test::ReadWholeFile(folder / "b.png")), "200x97 type 2");
}

// The range's start and end, time gaps, flagged lines, noise and fill each show in a colour of
// their own; in false colour the channels differ; north up is the picture turned half a circle.
TEST(QuickLookPng, ShowsMarksGapsFlagsAndFalseColour)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 2048;
    made.northbound = true;
    made.gapAfter = 1000;
    made.gapLines = 600;
    made.doNotUse = {400, 401, 402, 403, 404, 405, 406, 407};
    // Twenty noisy lines, more than two rows' worth, so row 213 lies wholly among them.
    for (std::int32_t line = 1700; line < 1720; ++line)
        made.noisy.push_back(line);
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    ASSERT_EQ(Crop({"--quicklook", "a.png", "--width", "256", "--start", "201", "--end", "1601",
                    "pass.hrp"},
                   folder.Path())
                  .status,
              0);
    const RgbPicture picture = DecodeRgbPng(test::ReadWholeFile(folder / "a.png"));
    // Stops here if the picture could not be decoded, before At would index into an empty one.
    ASSERT_EQ(picture.height, 256);
    // Eight lines a row: line n lies in row (n - 1) / 8.
    EXPECT_EQ(picture.At(5, 25), Colour(kStartColour));
    EXPECT_EQ(picture.At(5, 200), Colour(kEndColour));
    EXPECT_EQ(picture.At(5, 125), Colour(kGapColour));
    // A flagged line is tinted towards red and noise towards blue, so these are compared channel
    // against channel and not with one fixed colour.
    const auto flagged = picture.At(5, 50);
    EXPECT_GT(flagged[0], flagged[1]);
    EXPECT_NE(flagged, Colour(kFillColour));
    const auto noise = picture.At(5, 213);
    EXPECT_GT(noise[2], noise[1]);
    EXPECT_GT(noise[2], flagged[2]);
    // Row 60 has no mark, gap, flag or noise, and a single channel is drawn in equal parts of red,
    // green and blue.
    const auto good = picture.At(5, 60);
    EXPECT_EQ(good[0], good[1]);
    EXPECT_EQ(good[1], good[2]);

    ASSERT_EQ(Crop({"--quicklook", "rgb.png", "--width", "256", "--channel", "rgb", "pass.hrp"},
                   folder.Path())
                  .status,
              0);
    const RgbPicture rgb = DecodeRgbPng(test::ReadWholeFile(folder / "rgb.png"));
    ASSERT_EQ(rgb.height, 256);
    // Red, green and blue are channels 1, 2 and 4 as each is drawn alone.
    for (const auto& [channel, colour] : {std::pair{"1", 0}, {"2", 1}, {"4", 2}}) {
        ASSERT_EQ(
            Crop({"--quicklook", "grey.png", "--width", "256", "--channel", channel, "pass.hrp"},
                 folder.Path())
                .status,
            0);
        // A single channel is also written as an RGB PNG, so the same decoder reads it and any one
        // component gives the grey level.
        const RgbPicture grey = DecodeRgbPng(test::ReadWholeFile(folder / "grey.png"));
        // These rows keep clear of the flagged, gap and noisy rows (50, 125 and 213), whose tints
        // would make the components differ.
        for (const auto& [column, row] : {std::pair{3, 60}, {100, 70}, {250, 240}})
            EXPECT_EQ(rgb.At(column, row)[colour], grey.At(column, row)[0]) << channel;
    }
    int coloured = 0;
    for (int column = 0; column < 256; column += 16) {
        const auto pixel = rgb.At(column, 60);
        coloured += pixel[0] != pixel[1] || pixel[1] != pixel[2];
    }
    // Sixteen columns are sampled, so more than half of them must show some colour.
    EXPECT_GT(coloured, 8);

    ASSERT_EQ(Crop({"--quicklook", "up.png", "--width", "256", "--channel", "rgb", "--north-up",
                    "pass.hrp"},
                   folder.Path())
                  .status,
              0);
    const RgbPicture up = DecodeRgbPng(test::ReadWholeFile(folder / "up.png"));
    ASSERT_EQ(up.rgb.size(), rgb.rgb.size());
    for (const auto& [column, row] : {std::pair{0, 0}, {17, 60}, {255, 255}}) {
        // Half a turn moves both coordinates: (17, 60) goes to (238, 195). A plain upside-down
        // flip would leave the column at 17.
        const auto turned = up.At(255 - column, 255 - row);
        EXPECT_EQ(rgb.At(column, row), turned) << column << "," << row;
    }
}

// HRPT frames turn north up by the way their orbit takes them: a pass going north is turned, one
// going south is not.
TEST(QuickLookPng, HrptFramesTurnNorthUpByTheirOrbit)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "weather.txt", test::kNoaa16SameDay);
    for (const bool north : {true, false}) {
        test::SyntheticPass made;
        made.lines = 512;
        made.frameAddress = test::kNoaa16Address;
        // 12:55 UTC NOAA-16 flies north over the Indian Ocean, at 12:00 south over the Atlantic.
        made.startMs += north ? 55 * 60'000 : 0;
        made.noisy = {1, 2, 3, 510, 511, 512};
        test::WriteWholeFile(folder / "n16_20120624.hpt", test::MakeFramePass(made));
        ASSERT_EQ(Crop({"--quicklook", "plain.png", "--width", "512", "--tle", "weather.txt",
                        "n16_20120624.hpt"},
                       folder.Path())
                      .status,
                  0);
        const test::ProcessResult turned =
            Crop({"--quicklook", "up.png", "--width", "512", "--north-up", "--tle", "weather.txt",
                  "n16_20120624.hpt"},
                 folder.Path());
        ASSERT_EQ(turned.status, 0) << turned.err;
        const RgbPicture plain = DecodeRgbPng(test::ReadWholeFile(folder / "plain.png"));
        const RgbPicture up = DecodeRgbPng(test::ReadWholeFile(folder / "up.png"));
        ASSERT_EQ(up.rgb.size(), plain.rgb.size());
        ASSERT_GT(plain.height, 100);
        for (const auto& [column, row] : {std::pair{0, 0}, {17, 60}, {511, 100}}) {
            const auto there =
                north ? up.At(511 - column, plain.height - 1 - row) : up.At(column, row);
            EXPECT_EQ(plain.At(column, row), there) << north << ": " << column << "," << row;
        }
        int unlike = 0;
        for (int row = 0; row < plain.height; row += 8)
            for (int column = 0; column < 512; column += 32)
                unlike += plain.At(column, row) != plain.At(511 - column, plain.height - 1 - row);
        EXPECT_GT(unlike, 50) << "a picture that turns into itself shows no turn";
    }
}

TEST(QuickLookPng, RefusesWhatItCannotDraw)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "plain.hrp", test::MakePassFile(kRecord, 20));
    test::WriteWholeFile(folder / "other.hrp", test::MakePassFile(kRecord, 20));
    // A pass from MakePassFile has nothing to draw. That is a failure of the file, status 1, where
    // the misused options below give 2.
    const test::ProcessResult noPicture =
        Crop({"--quicklook", "a.png", "plain.hrp"}, folder.Path());
    EXPECT_EQ(noPicture.status, 1);
    EXPECT_NE(noPicture.err.find("plain.hrp: no picture: "), std::string::npos) << noPicture.err;
    // One picture for two passes, picture options without --quicklook, values out of range or in
    // the wrong case, and --update-header with a picture. Status 2, not 1, shows that they are
    // refused before plain.hrp is found to have no picture.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--quicklook", "a.png", "plain.hrp", "other.hrp"},
          {"--channel", "2", "plain.hrp"},
          {"--quicklook", "a.png", "--channel", "6", "plain.hrp"},
          {"--quicklook", "a.png", "--channel", "RGB", "plain.hrp"},
          {"--north-up", "plain.hrp"},
          {"--quicklook", "a.png", "--width", "0", "plain.hrp"},
          {"--quicklook", "a.png", "--update-header", "plain.hrp"}})
        EXPECT_EQ(Crop(args, folder.Path()).status, 2) << args[0] << " " << args[1];
    // Only the two passes remain: neither a picture nor a crop was started.
    EXPECT_EQ(test::FolderNames(folder.Path()).size(), 2u);
}

// Into a folder, a picture for each pass, named after it; drawn again, the pictures there are
// kept, as is any file of that name.
TEST(QuickLookPng, IntoAFolderOnePictureAPass)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "a.hrp", PicturePass());
    test::WriteWholeFile(folder / "b.hrp", PicturePass());
    for (const char* target : {"pictures/", "pictures"}) {
        const test::ProcessResult drawn =
            Crop({"--quicklook", target, "a.hrp", "b.hrp"}, folder.Path());
        EXPECT_EQ(drawn.status, 0) << drawn.err;
        if (std::string(target) == "pictures/") {
            EXPECT_EQ(PngShape(test::ReadWholeFile(folder / "pictures/a.hrp.png")),
                      "512x15 type 2");
            EXPECT_EQ(PngShape(test::ReadWholeFile(folder / "pictures/b.hrp.png")),
                      "512x15 type 2");
        } else {
            EXPECT_NE(drawn.out.find("a.hrp.png exists"), std::string::npos) << drawn.out;
        }
    }
    EXPECT_EQ(test::FolderNames(folder / "pictures").size(), 2u);
    // A folder, whatever its name, takes the picture inside, as cp puts a file there.
    std::filesystem::create_directory(folder / "folder.png");
    EXPECT_EQ(Crop({"--quicklook", "folder.png", "a.hrp"}, folder.Path()).status, 0);
    EXPECT_EQ(test::FolderNames(folder / "folder.png").size(), 1u);
    // A file is drawn only for one pass.
    EXPECT_EQ(Crop({"--quicklook", "one.png", "a.hrp", "b.hrp"}, folder.Path()).status, 2);
}

// A picture whose first bytes cannot be written leaves nothing held: the sanitizers' leak check
// sees the encoder's state otherwise.
TEST(QuickLookPng, AFailedFirstWriteHoldsNothing)
{
    const auto refuse = [](std::string_view) { throw std::runtime_error("Disk full"); };
    // The exception leaves the constructor, so the destructor never runs and cannot be what frees
    // the encoder's state.
    EXPECT_THROW(PngWriter(refuse, 16, 16, 3), std::runtime_error);
    int writes = 0;
    PngWriter png([&writes](std::string_view) { ++writes; }, 1, 1, 1);
    const std::uint8_t pixel = 0;
    png.AddRow(&pixel);
    png.Finish();
    EXPECT_EQ(writes, 5); // signature, header, mark, data, end
}

struct TargetCase {
    const char* name;
    std::string target;
    int status;
    const char* message; // on the error stream; empty where the picture is written
};

// GoogleTest calls this to show the parameter; without it the struct would be printed as raw
// bytes.
void PrintTo(const TargetCase& c, std::ostream* out)
{
    *out << c.name;
}

// The cases run under prefixed suite names such as Targets/PictureTarget, so the plain TESTs below
// can use the name PictureTarget too.
class PictureTarget : public testing::TestWithParam<TargetCase> {};

// The picture replaces only an earlier picture it drew: never the pass it shows, however it is
// named, nor a file the user did not mean (--quicklook *.hrp, the picture's name forgotten, or
// --quicklook *.png matching a photo).
TEST_P(PictureTarget, ReplacesOnlyAnEarlierPicture)
{
    const TargetCase& c = GetParam();
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "a.hrp", PicturePass());
    test::WriteWholeFile(folder / "b.hrp", test::MakePassFile(kRecord, 20));
    ASSERT_EQ(Crop({"--quicklook", "old.png", "a.hrp"}, folder.Path()).status, 0);
    test::WriteWholeFile(folder / "holiday.png", "\x89PNG\r\n\x1a\na photo");
    // A drawing whose first chunk names the program that drew it, as Inkscape's do.
    test::WriteWholeFile(folder / "drawing.png",
                         std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10"
                                     "\x08\x06\0\0\0\x1f\xf3\xff"
                                     "a\0\0\0\x19tEXtSoftware\0"
                                     "www.inkscape.org\x9b\xee\x3c\x1a",
                                     70));
    test::WriteWholeFile(folder / "empty.png", "");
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
        EXPECT_EQ(PngShape(after.at(c.target)), "512x15 type 2");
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
        TargetCase{"AnotherFile", "b.hrp", 1,
                   "b.hrp: it exists and is not a picture orbanex-crop drew; not replaced"},
        TargetCase{"APhoto", "holiday.png", 1, "holiday.png: it exists and is not a picture"},
        TargetCase{"ADrawingOfOtherSoftware", "drawing.png", 1,
                   "drawing.png: it exists and is not a picture"}),
    [](const testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

#ifdef _WIN32
ORBANEX_LINUX_ONLY(PictureTarget, "symbolic links, devices and FIFOs")
#else
INSTANTIATE_TEST_SUITE_P(
    LinuxTargets, PictureTarget,
    testing::Values(TargetCase{"LinkToThePass", "link.png", 1, "link.png: it is the pass being"}),
    [](const testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

// A symbolic link named as the picture is written through, as cp writes: the link stays, and the
// file it names (or would name) is checked and written like any other. The replaced picture keeps
// its permissions.
TEST(PictureTarget, LinksAreWrittenThroughAndPermissionsKept)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "a.hrp", PicturePass());
    ASSERT_EQ(Crop({"--quicklook", "elsewhere.png", "a.hrp"}, folder.Path()).status, 0);
    ASSERT_EQ(::chmod((folder / "elsewhere.png").c_str(), 0600), 0);
    test::WriteWholeFile(folder / "holiday.png", "\x89PNG\r\n\x1a\na photo");
    std::filesystem::create_symlink("elsewhere.png", folder / "link.png");
    std::filesystem::create_symlink("nothere.png", folder / "dangling.png");
    std::filesystem::create_symlink("holiday.png", folder / "photo.png");

    for (const char* link : {"link.png", "dangling.png"}) {
        const test::ProcessResult result = Crop({"--quicklook", link, "a.hrp"}, folder.Path());
        EXPECT_EQ(result.status, 0) << link << ": " << result.err;
        EXPECT_TRUE(std::filesystem::is_symlink(folder / link)) << link;
        EXPECT_EQ(PngShape(test::ReadWholeFile(folder / link)), "512x15 type 2") << link;
    }
    struct stat info {};
    ASSERT_EQ(::stat((folder / "elsewhere.png").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const test::ProcessResult photo = Crop({"--quicklook", "photo.png", "a.hrp"}, folder.Path());
    EXPECT_EQ(photo.status, 1);
    EXPECT_EQ(test::ReadWholeFile(folder / "holiday.png"), "\x89PNG\r\n\x1a\na photo");

    // The system's own link to the standard output stays a link.
    const test::ProcessResult viaStdout = test::RunProcess(
        {"/bin/sh", "-c", "'" + test::kCropProgram + "' --quicklook /dev/stdout a.hrp > o.png"},
        folder.Path());
    EXPECT_EQ(viaStdout.status, 0) << viaStdout.err;
    EXPECT_TRUE(std::filesystem::is_symlink("/dev/stdout"));
    EXPECT_EQ(PngShape(test::ReadWholeFile(folder / "o.png")), "512x15 type 2");
}

// Standard output that goes to a file the run reads is refused before anything is done, as cat
// refuses it; a closed standard output is refused, and never taken by the first file opened.
TEST(PictureTarget, StandardOutputIsNeverASource)
{
    test::ScratchFolder folder;
    const std::string pass = PicturePass();
    test::WriteWholeFile(folder / "x.hrp", pass);
    const std::string program = "'" + test::kCropProgram + "' ";
    for (const std::string& command :
         {program + "--info x.hrp >> x.hrp", program + "--quicklook - x.hrp 1<> x.hrp",
          program + "--quicklook - x.hrp >> x.hrp", program + "x.hrp >> x.hrp",
          program + "--info ./x.hrp 1<> x.hrp"}) {
        const test::ProcessResult result =
            test::RunProcess({"/bin/sh", "-c", command}, folder.Path());
        EXPECT_EQ(result.status, 1) << command;
        EXPECT_NE(result.err.find("x.hrp: input file is output file (the standard output); "
                                  "nothing was done"),
                  std::string::npos)
            << command << ": " << result.err;
        EXPECT_TRUE(test::ReadWholeFile(folder / "x.hrp") == pass) << command;
        EXPECT_EQ(test::FolderNames(folder.Path()), std::vector<std::string>{"x.hrp"}) << command;
    }

    const test::ProcessResult closed =
        test::RunProcess({"/bin/sh", "-c", program + "--quicklook - x.hrp >&-"}, folder.Path());
    EXPECT_EQ(closed.status, 1) << closed.err;
    EXPECT_NE(closed.err.find("cannot write its picture -: the standard output is closed"),
              std::string::npos)
        << closed.err;
    EXPECT_EQ(closed.err.find("PNG"), std::string::npos);
    EXPECT_EQ(test::FolderNames(folder.Path()), std::vector<std::string>{"x.hrp"});
}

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
    EXPECT_NE(toFull.err.find("a.hrp: cannot write its picture /dev/full: No space left on device"),
              std::string::npos)
        << toFull.err;

    const test::ProcessResult toOut = Crop({"--quicklook", "-", "a.hrp"}, folder.Path());
    EXPECT_EQ(toOut.status, 0) << toOut.err;
    EXPECT_EQ(PngShape(toOut.out), "512x15 type 2");

    const test::ProcessResult toFifo = test::RunProcess(
        {"/bin/sh", "-c",
         "cat fifo > got & '" + test::kCropProgram + "' --quicklook fifo a.hrp; wait"},
        folder.Path());
    EXPECT_EQ(toFifo.status, 0) << toFifo.err;
    EXPECT_EQ(PngShape(test::ReadWholeFile(folder / "got")), "512x15 type 2");
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo"));
    EXPECT_EQ(test::FolderNames(folder.Path()), (std::vector<std::string>{"a.hrp", "fifo", "got"}));
}
#endif

} // namespace
} // namespace orbanex
