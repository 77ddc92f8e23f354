/*
 * Checks the quick-look picture from decoding to colour. Synthetic passes are written to a scratch
 * folder, described with DescribePass and decoded with DecodeQuickLook, and the samples are
 * compared with GDAL's reading, with the other file kinds and with the formula the passes are made
 * from. ColourPicture is tested on a picture filled in by hand, so its stretch can be worked out
 * on paper. Files that cannot be shown must give a reason that starts with a fixed prefix.
 */
#include "childprocess.h"
#include "passfiles.h"
#include "picture/quicklook.h"
#include "scratchfolder.h"
#include "syntheticpass.h"

#include <cstring>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

// GDAL's band `band` of a level-1b file, row by row, as its L1B driver reads it.
std::vector<std::uint16_t> ReadWithGdal(const std::string& path, int band, std::string& whyNot)
{
    // The samples come back through a file beside the pass, which keeps binary data out of the
    // captured output.
    const std::string out = path + ".band";
    // After the script, argv[1] is the pass, argv[2] the output file and argv[3] the band.
    // UseExceptions turns a GDAL error into a non-zero exit status.
    const test::ProcessResult result =
        test::RunProcess({"/usr/bin/python3", "-c",
                          "import sys\nfrom osgeo import gdal\ngdal.UseExceptions()\n"
                          "dataset = gdal.Open(sys.argv[1])\n"
                          "band = dataset.GetRasterBand(int(sys.argv[3]))\n"
                          "data = band.ReadRaster(buf_type=gdal.GDT_UInt16)\n"
                          "open(sys.argv[2], 'wb').write(data)\n",
                          path, out, std::to_string(band)},
                         "/");
    // Returns no samples and puts the script's error text in whyNot, which the caller checks
    // before it compares anything.
    if (result.status != 0) {
        whyNot = "python3 ended with " + std::to_string(result.status) + ": " + result.err;
        return {};
    }
    const std::string bytes = test::ReadWholeFile(out);
    // Two bytes make one sample, in this machine's byte order, since the script runs on the same
    // machine.
    std::vector<std::uint16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// GDAL reads level-1b files rightly when they carry the archive header; a northbound pass it turns
// north up, as our picture is when asked.
TEST(QuickLook, SamplesAreWhatGdalReads)
{
#ifdef _WIN32
    GTEST_SKIP() << "needs Linux: GDAL's Python module";
#endif
    test::ScratchFolder folder;
    for (const bool northbound : {false, true}) {
        test::SyntheticPass made;
        // The picture below is asked for with 24 rows at full scan width, so each line has its own
        // row and no sample is left out.
        made.lines = 24;
        made.archiveHeader = true;
        made.northbound = northbound;
        test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
        const PassDescription pass = DescribePass(folder.Path(), "pass.hrp");
        ASSERT_EQ(WhyNoQuickLook(pass), "");
        // Channels and GDAL's bands both count from 1, so one number serves for the two readers.
        for (int channel = 1; channel <= kChannels; ++channel) {
            std::string whyNot;
            const std::vector<std::uint16_t> gdal =
                ReadWithGdal(folder / "pass.hrp", channel, whyNot);
            ASSERT_TRUE(whyNot.empty()) << whyNot;
            QuickLookPicture ours = DecodeQuickLook(pass, channel, kScanSamples, 24);
            EXPECT_EQ(ours.northbound, northbound);
            // Reversing the whole array swaps the order of the rows and of the samples within each
            // row, which turns the picture by 180 degrees. This works because a single channel has
            // one value per pixel.
            if (ours.northbound)
                std::reverse(ours.samples.begin(), ours.samples.end());
            EXPECT_TRUE(ours.samples == gdal)
                << "channel " << channel << (northbound ? ", north" : "");
        }
    }
}

// Every kind with a picture decodes to the same samples of the same pass.
TEST(QuickLook, FramesAndSmisLinesDecodeLikeLevel1b)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 6;
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    test::WriteWholeFile(folder / "M03_2012-06-24-1200.hpt", test::MakeFramePass(made));
    test::WriteWholeFile(folder / "noaa19_20120624.l1f", test::MakeSmisPass(made));
    // Decodes channel 4 at full size: 6 rows for 6 lines.
    const auto decode = [&](const char* name) {
        const PassDescription pass = DescribePass(folder.Path(), name);
        EXPECT_EQ(WhyNoQuickLook(pass), "") << name;
        return DecodeQuickLook(pass, 4, kScanSamples, 6).samples;
    };
    const std::vector<std::uint16_t> level1b = decode("pass.hrp");
    EXPECT_EQ(level1b[5 * kScanSamples + 2047], test::SyntheticPass::Sample(6, 2047, 3));
    EXPECT_TRUE(decode("M03_2012-06-24-1200.hpt") == level1b);
    EXPECT_TRUE(decode("noaa19_20120624.l1f") == level1b);
}

TEST(QuickLook, SaysWhyAFileHasNoPicture)
{
    test::ScratchFolder folder;
    test::WriteWholeFile(folder / "a.hrp", test::MakePassFile(15872, 4));
    test::WriteWholeFile(folder / "a.hpt", test::MakePassFile(13864, 4));
    test::WriteWholeFile(folder / "a.l1f", test::MakePassFile(13798, 4));
    // rfind with start 0 can only match at the beginning, so this tests the prefix and leaves the
    // rest of the reason free.
    for (const char* name : {"a.hrp", "a.hpt", "a.l1f"})
        EXPECT_EQ(WhyNoQuickLook(DescribePass(folder.Path(), name)).rfind("no picture: ", 0), 0u)
            << name;
}

// The stretch spans the 2nd to the 98th percentile of the good rows alone: a flagged row is
// tinted red and fill is slate, and neither pulls the stretch.
TEST(QuickLook, StretchesGoodRowsAndTintsTheOthers)
{
    QuickLookPicture picture;
    picture.columns = 100;
    picture.rows = 3;
    // The good row is a ramp from 0 to 990 in steps of 10, so a column's value is ten times its
    // number.
    for (std::uint16_t value = 0; value < 100; ++value)
        picture.samples.push_back(static_cast<std::uint16_t>(value * 10));
    // The flagged row holds 1023 and the fill row 0, values that would shift the percentiles if
    // they were counted.
    picture.samples.insert(picture.samples.end(), 100, 1023);
    picture.samples.insert(picture.samples.end(), 100, 0);
    picture.lines = {1, 2, 3};
    // One state for each row, in the same order as lines.
    picture.states = {RowState::Good, RowState::DoNotUse, RowState::Fill};
    const std::vector<std::uint8_t> rgb = ColourPicture(picture);
    ASSERT_EQ(rgb.size(), 3u * 100 * 3);
    // Reads the red byte of a pixel, which stands for all three in a good row.
    const auto grey = [&](int row, int column) { return rgb[(row * 100 + column) * 3]; };
    EXPECT_EQ(grey(0, 0), 0);
    EXPECT_EQ(grey(0, 2), 0);
    EXPECT_EQ(grey(0, 3), 2); // 30 over the 2nd percentile 20, to the 98th 980
    // The value is 970, and (970 - 20) * 255 / 960 is 252.3, cut to 252.
    EXPECT_EQ(grey(0, 97), 252);
    EXPECT_EQ(grey(0, 98), 255);
    EXPECT_EQ(rgb[1], rgb[0]); // grey: red, green and blue alike
    // Row 1 starts at pixel 100, with three bytes for each pixel.
    const std::uint8_t* flagged = &rgb[100 * 3];
    EXPECT_GT(flagged[0], 2 * flagged[1]);
    const std::uint8_t* fill = &rgb[200 * 3];
    EXPECT_TRUE(std::equal(fill, fill + 3, kFillColour));
}

// False colour takes channels 1, 2 and 4 as red, green and blue, each stretched by its own samples.
TEST(QuickLook, FalseColourIsChannelsOneTwoAndFour)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 8;
    test::WriteWholeFile(folder / "pass.hrp", test::MakeLevel1bPass(made));
    const PassDescription pass = DescribePass(folder.Path(), "pass.hrp");
    const QuickLookPicture picture = DecodeQuickLook(pass, kFalseColour, kScanSamples, 8);
    // The index below relies on three samples lying side by side for each pixel.
    ASSERT_EQ(picture.channels, 3);
    // The first pixel, the last one and one in the middle, so a slip in row, pixel or channel
    // order shows. Part 2, blue, maps to channel index 3, which is channel 4.
    for (const auto& [row, pixel] : {std::pair{0, 0}, std::pair{7, 2047}, std::pair{3, 900}})
        for (int part = 0; part < 3; ++part)
            EXPECT_EQ(picture.samples[(static_cast<std::size_t>(row) * kScanSamples +
                                       static_cast<std::size_t>(pixel)) *
                                          3 +
                                      static_cast<std::size_t>(part)],
                      test::SyntheticPass::Sample(row + 1, pixel, part == 2 ? 3 : part))
                << row << " " << pixel << " " << part;
    // One stretch for each of the three colours.
    EXPECT_EQ(StretchOf(picture).size(), 3u);
}

} // namespace
} // namespace orbanex
