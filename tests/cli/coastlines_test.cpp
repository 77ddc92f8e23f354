// The coasts drawn over a picture against the coasts its own pixels show.
#include "cropprocess.h"
#include "elementsets.h"
#include "picture/quicklook.h"
#include "pngpicture.h"
#include "scratchfolder.h"
#include "shore.h"
#include "syntheticpass.h"

#include <gtest/gtest.h>

namespace orbanex {
namespace {

using test::Crop;

struct CoastCase {
    const char* name;
    bool frames;
    std::int64_t start;
    std::vector<std::string> options;
};

void PrintTo(const CoastCase& c, std::ostream* out)
{
    *out << c.name;
}

class CoastsOverAPicture : public testing::TestWithParam<CoastCase> {};

// A ten-minute NOAA-16 pass over Europe, as a station receives it, whose every pixel shows land
// or sea where it looked: the coasts drawn over its picture lie on the shore its pixels show,
// within 2 pixels, and the shore has a coast drawn within 2 pixels of it, out to the swath's edges
// and up to its gaps.
TEST_P(CoastsOverAPicture, LieOnTheShoreThePixelsShow)
{
    const CoastCase& c = GetParam();
    const test::SyntheticPass pass = test::LandAndSeaPass(c.start);
    test::ScratchFolder folder;
    const std::string name = c.frames ? "n16_20120624.hpt" : "pass.l1b";
    test::WriteWholeFile(folder / name,
                         c.frames ? test::MakeFramePass(pass) : test::MakeLevel1bPass(pass));
    test::WriteWholeFile(folder / "weather.txt", test::kNoaa16SameDay);
    std::vector<std::string> args{"--quicklook", "plain.png", "--tle", "weather.txt"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(name);
    ASSERT_EQ(Crop(args, folder.Path()).status, 0);
    args[1] = "coasts.png";
    args.insert(args.end() - 1, "--coastlines");
    const test::ProcessResult drawn = Crop(args, folder.Path());
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.err, "");

    const test::RgbPicture plain = test::DecodeRgbPng(test::ReadWholeFile(folder / "plain.png"));
    const test::RgbPicture coasts = test::DecodeRgbPng(test::ReadWholeFile(folder / "coasts.png"));
    ASSERT_EQ(plain.rgb.size(), coasts.rgb.size());
    const test::ShoreMatch match = test::MatchCoastsToShore(plain, coasts, kCoastColour, 2);
    ASSERT_GT(match.shorePixels, 2000u);
    ASSERT_GT(match.coastPixels, 1000u);
    EXPECT_GT(test::PixelsIn(coasts, kGridColour), 500u);
    // An island or a lake narrower than the picture's pixels shows where a pixel happened to look
    // at it, or not at all: a few pixels in ten thousand.
    EXPECT_GE(match.coastOnShore, 0.999);
    EXPECT_GE(match.shoreUnderCoast, 0.999);
    // Edged dark, to stand out on bright land as on the sea.
    EXPECT_GE(test::EdgedShare(coasts, kCoastColour, kCoastEdgeColour), 0.95);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, CoastsOverAPicture,
    testing::Values(
        CoastCase{"Level1bSouthOverEurope", false, test::kSouthOverEurope, {}},
        CoastCase{"Level1bAtFullWidth", false, test::kSouthOverEurope, {"--width", "2048"}},
        CoastCase{"HrptNorthUpOverEurope", true, test::kNorthOverEurope, {"--north-up"}}));

// A pass without places is drawn without coasts, and says why.
TEST(CoastsOverAPicture, NoneWithoutPlaces)
{
    test::ScratchFolder folder;
    test::SyntheticPass made;
    made.lines = 200;
    test::WriteWholeFile(folder / "pass.hpt", test::MakeFramePass(made));
    const test::ProcessResult drawn =
        Crop({"--quicklook", "a.png", "--coastlines", "pass.hpt"}, folder.Path());
    EXPECT_EQ(drawn.status, 0);
    EXPECT_NE(drawn.err.find("pass.hpt: no coasts drawn: its records carry no positions"),
              std::string::npos)
        << drawn.err;
    EXPECT_EQ(
        test::PixelsIn(test::DecodeRgbPng(test::ReadWholeFile(folder / "a.png")), kCoastColour),
        0u);
}

} // namespace
} // namespace orbanex
