// The coasts drawn over a picture against the coasts its own pixels show.
#include "childprocess.h"
#include "elementsets.h"
#include "passfile/quicklook.h"
#include "rgbpicture.h"
#include "scratchfolder.h"
#include "stationnoise.h"
#include "syntheticpass.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace orbanex {
namespace {

const std::string kProgram = ORBANEX_CROP_BINARY;
const std::int64_t kNoon = 1'340'539'200'000; // 2012-06-24 12:00 UTC

test::ProcessResult Crop(const std::vector<std::string>& args, const std::string& folder)
{
    std::vector<std::string> argv{kProgram};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::RunProcess(argv, folder);
}

enum class Seen { Unknown, Sea, Land };

// A pixel of a picture of land (white) and sea (black); anything tinted or drawn is neither.
Seen SeenAt(const test::RgbPicture& picture, int x, int y)
{
    const auto [r, g, b] = picture.At(x, y);
    if (r != g || g != b)
        return Seen::Unknown;
    return r > 127 ? Seen::Land : Seen::Sea;
}

// The pixels where land meets sea: land with sea beside it, or sea with land.
std::vector<std::pair<int, int>> ShoreOf(const test::RgbPicture& picture)
{
    std::vector<std::pair<int, int>> shore;
    for (int y = 0; y + 1 < picture.height; ++y)
        for (int x = 0; x + 1 < picture.width; ++x) {
            const Seen here = SeenAt(picture, x, y);
            if (here == Seen::Unknown)
                continue;
            for (const auto& [nx, ny] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
                const Seen there = SeenAt(picture, nx, ny);
                if (there != Seen::Unknown && there != here) {
                    shore.emplace_back(x, y);
                    shore.emplace_back(nx, ny);
                }
            }
        }
    return shore;
}

std::vector<std::pair<int, int>> PixelsOf(const test::RgbPicture& picture,
                                          const std::uint8_t (&colour)[3])
{
    std::vector<std::pair<int, int>> pixels;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y) == std::array<unsigned char, 3>{colour[0], colour[1], colour[2]})
                pixels.emplace_back(x, y);
    return pixels;
}

// The share of `pixels` within `reach` pixels, across or down, of one of `others`.
double ShareNear(const std::vector<std::pair<int, int>>& pixels,
                 const std::vector<std::pair<int, int>>& others, int width, int height, int reach)
{
    std::vector<std::uint8_t> near(static_cast<std::size_t>(width) * height, 0);
    for (const auto& [x, y] : others)
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height)
                    near[static_cast<std::size_t>(y + dy) * width + (x + dx)] = 1;
    const auto count = std::count_if(pixels.begin(), pixels.end(), [&](const auto& pixel) {
        return near[static_cast<std::size_t>(pixel.second) * width + pixel.first] != 0;
    });
    return pixels.empty() ? 0 : static_cast<double>(count) / static_cast<double>(pixels.size());
}

struct CoastCase {
    const char* name;
    bool frames;
    int minutesAfterNoon;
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
    test::SyntheticPass clean;
    clean.lines = 3600;
    clean.startMs = kNoon + c.minutesAfterNoon * 60'000;
    clean.places = true;
    clean.orbit = test::kNoaa16SameDay;
    clean.landSea = true;
    clean.frameAddress = test::kNoaa16Address;
    test::StationNoise noise;
    noise.risingLines = 100;
    noise.settingLines = 80;
    noise.blemishEvery = 200;
    noise.lostRuns = {{1700, 30}};
    const test::SyntheticPass pass = test::WithStationNoise(clean, noise).pass;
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
    // A row the picture does not show (a time gap, a line flagged or judged bad) has no shore to
    // see, and the coast is cut where the rows' places break off, so both are compared where
    // three rows either way are shown.
    std::vector<bool> shown(static_cast<std::size_t>(plain.height));
    for (int y = 0; y < plain.height; ++y)
        shown[static_cast<std::size_t>(y)] = SeenAt(plain, 0, y) != Seen::Unknown &&
                                             SeenAt(plain, plain.width - 1, y) != Seen::Unknown;
    const auto clear = [&](const std::pair<int, int>& pixel) {
        for (int y = std::max(0, pixel.second - 3);
             y <= std::min(plain.height - 1, pixel.second + 3); ++y)
            if (!shown[static_cast<std::size_t>(y)])
                return false;
        return true;
    };
    auto shore = ShoreOf(plain);
    auto coast = PixelsOf(coasts, kCoastColour);
    std::erase_if(shore, [&](const auto& pixel) { return !clear(pixel); });
    std::erase_if(coast, [&](const auto& pixel) { return !clear(pixel); });
    ASSERT_GT(shore.size(), 2000u);
    ASSERT_GT(coast.size(), 1000u);
    EXPECT_GT(PixelsOf(coasts, kGridColour).size(), 500u);
    // An island or a lake narrower than the picture's pixels shows where a pixel happened to look
    // at it, or not at all: a few pixels in ten thousand.
    EXPECT_GE(ShareNear(coast, shore, plain.width, plain.height, 2), 0.999);
    EXPECT_GE(ShareNear(shore, coast, plain.width, plain.height, 2), 0.999);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, CoastsOverAPicture,
    testing::Values(CoastCase{"Level1bSouthOverEurope", false, -210, {}},
                    CoastCase{"Level1bAtFullWidth", false, -210, {"--width", "2048"}},
                    CoastCase{"HrptNorthUpOverEurope", true, 378, {"--north-up"}}));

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
    EXPECT_TRUE(
        PixelsOf(test::DecodeRgbPng(test::ReadWholeFile(folder / "a.png")), kCoastColour).empty());
}

} // namespace
} // namespace orbanex
