#pragma once

#include <optional>
#include <string>

namespace orbanex {

// The region last chosen in the window, kept in a file of its own beside the settings file (whose
// three lines the design fixes): one line, "south,west,north,east" in degrees, ended by CR LF.
inline constexpr const char* kRegionFileName = "orbanex-region.cfg";

struct RegionBox {
    double south = 0;
    double west = 0;
    double north = 0;
    double east = 0;

    bool operator==(const RegionBox&) const = default;
};

// Creates or replaces the file at `path`, a link there itself replaced, never written through.
// Throws FileError.
void SaveRegion(const std::string& path, const RegionBox& region);

// The region in the file at `path`; nothing when there is no file, when it is no small regular
// file (a link to a device or a huge file is never read whole) or does not hold four numbers.
// Throws FileError for a file that cannot be read.
std::optional<RegionBox> LoadRegion(const std::string& path);

// A number of degrees as the file holds it: the shortest decimal that reads back the same.
std::string DegreesText(double degrees);

// Four numbers separated by commas, each as C's locale writes them, and no more.
std::optional<RegionBox> RegionOfText(const std::string& text);
std::string TextOfRegion(const RegionBox& region);

} // namespace orbanex
