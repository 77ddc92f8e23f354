/*
 * Turns a box of degrees into one comma-separated line and back, and keeps that line in a small
 * file. Saving passes the box through TextOfRegion; loading hands the file's text to RegionOfText,
 * which relies on the same order of fields.
 */
#include "regionfile.h"

#include "decimaltext.h"
#include "fileio/folders.h"
#include "fileio/pendingfile.h"
#include "fileio/smallfile.h"

#include <algorithm>
#include <charconv>

namespace orbanex {

namespace {

// Four numbers of degrees take a hundred bytes or so; anything far longer was never written here.
constexpr std::int64_t kLargestRegionFile = 4096;

} // namespace

std::string DegreesText(double degrees)
{
    // The shortest form of a double takes at most 24 characters, as -2.2250738585072014e-308 does.
    // to_chars adds no terminating null, so the string is built from both ends.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, degrees);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::optional<RegionBox> RegionOfText(const std::string& text)
{
    // Without an LF, find gives npos and the whole text is the line; anything after the first line
    // is ignored.
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    const std::vector<std::optional<double>> numbers = DecimalsOf(line);
    // Must come before the entries are dereferenced: "10,20,,40" has four, but the third is empty.
    if (numbers.size() != 4 ||
        std::find(numbers.begin(), numbers.end(), std::nullopt) != numbers.end())
        return std::nullopt;
    return RegionBox{*numbers[0], *numbers[1], *numbers[2], *numbers[3]};
}

std::string TextOfRegion(const RegionBox& region)
{
    return DegreesText(region.south) + "," + DegreesText(region.west) + "," +
           DegreesText(region.north) + "," + DegreesText(region.east);
}

void SaveRegion(const std::string& path, const RegionBox& region)
{
    const std::string text = TextOfRegion(region) + "\r\n";
    PendingFile file(path);
    file.File().WriteAll(text.data(), text.size());
    file.Commit();
}

std::optional<RegionBox> LoadRegion(const std::string& path)
{
    if (!PathExists(path))
        return std::nullopt;
    const auto text = SmallFileText(path, kLargestRegionFile);
    if (!text)
        return std::nullopt;
    return RegionOfText(*text);
}

} // namespace orbanex
