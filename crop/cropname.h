#pragma once

#include <cstdint>
#include <string>

namespace orbanex {

// What every crop's name ends with: "-crop" and the source's extension ("-crop.HRP").
std::string CropSuffix(const std::string& ext);

// folder + stem + "-start-end" + suffix. The stem is the part of `name` before the first exact
// occurrence of `ext`, or the whole name in lower case when it has none:
// "NOAA18.HRP", ".HRP", 1..800, "-crop.HRP" -> "NOAA18-1-800-crop.HRP".
std::string MakeCropName(const std::string& folder, const std::string& name, const std::string& ext,
                         std::int64_t start, std::int64_t end, const std::string& suffix);

} // namespace orbanex
