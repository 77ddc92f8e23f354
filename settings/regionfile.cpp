#include "regionfile.h"

#include "fileio/filehandle.h"
#include "fileio/folders.h"
#include "fileio/pendingfile.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace orbanex {

std::optional<double> DegreesOf(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string DegreesText(double degrees)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, degrees);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::optional<RegionBox> RegionOfText(const std::string& text)
{
    std::string line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::vector<double> numbers;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = line.find(',', from);
        const auto number = DegreesOf(line.substr(from, comma - from));
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
        if (comma == std::string::npos)
            break;
        from = comma + 1;
    }
    if (numbers.size() != 4)
        return std::nullopt;
    return RegionBox{numbers[0], numbers[1], numbers[2], numbers[3]};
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
    FileHandle file = FileHandle::OpenForReading(path);
    const std::string text = file.ReadToEnd();
    file.Close();
    return RegionOfText(text);
}

} // namespace orbanex
