#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orbanex {

// What every crop's name ends with: "-crop" and the source's extension ("-crop.HRP").
std::string CropSuffix(const std::string& ext);

// The stem a crop's name starts with: the part of `name` before the first exact occurrence of
// `ext`, or the whole name in lower case when it has none.
std::string CropStem(const std::string& name, const std::string& ext);

// The source a crop named `name` was made of, as MakeCropName names crops: the stem and extension
// it was made from ("NOAA18", ".HRP" for "NOAA18-1-800-crop.HRP"); nothing for a name that is no
// crop's.
struct CroppedFrom {
    std::string stem;
    std::string ext;
};
std::optional<CroppedFrom> CroppedFromName(const std::string& name, const std::string& ext);

// folder + stem + "-start-end" + suffix. The stem is the part of `name` before the first exact
// occurrence of `ext`, or the whole name in lower case when it has none:
// "NOAA18.HRP", ".HRP", 1..800, "-crop.HRP" -> "NOAA18-1-800-crop.HRP".
std::string MakeCropName(const std::string& folder, const std::string& name, const std::string& ext,
                         std::int64_t start, std::int64_t end, const std::string& suffix);

} // namespace orbanex
