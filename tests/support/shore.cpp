/*
 * Measures how far coasts drawn on a picture agree with the shore its pixels show, and builds the
 * pass such pictures can be made from. The pass is a clean description with station noise laid
 * over it. For the match, shore pixels come from the picture without coasts and coast pixels from
 * the one with them, by colour. Both lists lose the pixels near rows that show nothing, then each
 * is held against the other.
 */
#include "shore.h"

#include "elementsets.h"
#include "stationnoise.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace orbanex::test {

namespace {

enum class Seen { Unknown, Sea, Land };

Seen SeenAt(const RgbPicture& picture, int x, int y)
{
    const auto [r, g, b] = picture.At(x, y);
    // Land and sea come out grey, so a pixel with unequal parts is a drawing or a marking and
    // counts as neither.
    if (r != g || g != b)
        return Seen::Unknown;
    return r > 127 ? Seen::Land : Seen::Sea;
}

using Pixels = std::vector<std::pair<int, int>>;

// The pixels where land meets sea: land with sea beside it, or sea with land.
Pixels ShoreOf(const RgbPicture& picture)
{
    Pixels shore;
    for (int y = 0; y + 1 < picture.height; ++y)
        for (int x = 0; x + 1 < picture.width; ++x) {
            const Seen here = SeenAt(picture, x, y);
            if (here == Seen::Unknown)
                continue;
            // Looking only right and down compares two neighbours once, and the loops stop one
            // short so that both exist. A pixel can be listed twice: land with sea to its right
            // and below goes in once for each.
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

Pixels PixelsOf(const RgbPicture& picture, const std::uint8_t (&colour)[3])
{
    Pixels pixels;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y) == std::array<unsigned char, 3>{colour[0], colour[1], colour[2]})
                pixels.emplace_back(x, y);
    return pixels;
}

// Marks a square of 2 * reach + 1 pixels a side, cut at the picture's edges, about each of
// `others`, then counts the `pixels` that fall on a mark. With no pixels the share is 0, so a
// missing coast reads as no match, not a perfect one.
double ShareNear(const Pixels& pixels, const Pixels& others, int width, int height, int reach)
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

} // namespace

std::size_t PixelsIn(const RgbPicture& picture, const std::uint8_t (&colour)[3])
{
    return PixelsOf(picture, colour).size();
}

double EdgedShare(const RgbPicture& picture, const std::uint8_t (&colour)[3],
                  const std::uint8_t (&edge)[3])
{
    // Places outside the picture match no colour, so the search about a pixel on the border needs
    // no limits of its own.
    const auto is = [&](int x, int y, const std::uint8_t(&rgb)[3]) {
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
            return false;
        const auto at = picture.At(x, y);
        return at[0] == rgb[0] && at[1] == rgb[1] && at[2] == rgb[2];
    };
    std::size_t drawn = 0;
    std::size_t edged = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (!is(x, y, colour))
                continue;
            ++drawn;
            bool beside = false;
            for (int dy = -1; dy <= 1 && !beside; ++dy)
                for (int dx = -1; dx <= 1 && !beside; ++dx)
                    beside = is(x + dx, y + dy, edge);
            edged += beside ? 1 : 0;
        }
    return drawn == 0 ? 0 : static_cast<double>(edged) / static_cast<double>(drawn);
}

SyntheticPass LandAndSeaPass(std::int64_t startMs)
{
    SyntheticPass clean;
    clean.lines = 3600;
    clean.startMs = startMs;
    clean.places = true;
    clean.orbit = kNoaa16SameDay;
    clean.landSea = true;
    clean.frameAddress = kNoaa16Address;
    StationNoise noise;
    noise.risingLines = 100;
    noise.settingLines = 80;
    noise.blemishEvery = 200;
    noise.lostRuns = {{1700, 30}};
    return WithStationNoise(clean, noise).pass;
}

// Both pictures must be of one size: the coast's pixels index tables made to the size of `plain`.
ShoreMatch MatchCoastsToShore(const RgbPicture& plain, const RgbPicture& withCoasts,
                              const std::uint8_t (&coastColour)[3], int reach)
{
    std::vector<bool> shown(static_cast<std::size_t>(plain.height));
    for (int y = 0; y < plain.height; ++y)
        shown[static_cast<std::size_t>(y)] = SeenAt(plain, 0, y) != Seen::Unknown &&
                                             SeenAt(plain, plain.width - 1, y) != Seen::Unknown;
    const auto unclear = [&](const std::pair<int, int>& pixel) {
        // The three rows either way are cut at the picture's top and bottom, so its edges alone do
        // not make a pixel unclear.
        for (int y = std::max(0, pixel.second - 3);
             y <= std::min(plain.height - 1, pixel.second + 3); ++y)
            if (!shown[static_cast<std::size_t>(y)])
                return true;
        return false;
    };
    Pixels shore = ShoreOf(plain);
    Pixels coast = PixelsOf(withCoasts, coastColour);
    std::erase_if(shore, unclear);
    std::erase_if(coast, unclear);
    return {coast.size(), shore.size(), ShareNear(coast, shore, plain.width, plain.height, reach),
            ShareNear(shore, coast, plain.width, plain.height, reach)};
}

} // namespace orbanex::test
