/*
 * Builds the names of crops and takes them apart again. MakeCropName joins the stem, the range and
 * a suffix, and CroppedFromName strips the same pieces from the right.
 */
#include "cropname.h"

#include "passfile/asciicase.h"

namespace orbanex {

std::string CropSuffix(const std::string& ext)
{
    return "-crop" + ext;
}

std::string CropStem(const std::string& name, const std::string& ext)
{
    // An empty extension occurs nowhere, as with a name that lacks it.
    const auto at = ext.empty() ? std::string::npos : name.find(ext);
    // The search takes the first occurrence, not the last: "A.HRP.HRP" with ".HRP" gives "A".
    return at == std::string::npos ? AsciiLower(name) : name.substr(0, at);
}

std::optional<CroppedFrom> CroppedFromName(const std::string& name, const std::string& ext)
{
    const std::string suffix = CropSuffix(ext);
    if (name.size() <= suffix.size() || !name.ends_with(suffix))
        return std::nullopt;
    // Before the suffix, "-START-END", each a number.
    std::string rest = name.substr(0, name.size() - suffix.size());
    const auto digits = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    };
    // END goes first, then START. Working from the right keeps dashes in the stem:
    // "NOAA-18-1-800-crop.HRP" gives "NOAA-18". A missing or non-numeric part means the name is no
    // crop's.
    for (int number = 0; number < 2; ++number) {
        const std::size_t dash = rest.rfind('-');
        if (dash == std::string::npos || !digits(rest.substr(dash + 1)))
            return std::nullopt;
        rest.erase(dash);
    }
    return CroppedFrom{rest, ext};
}

std::string MakeCropName(const std::string& folder, const std::string& name, const std::string& ext,
                         std::int64_t start, std::int64_t end, const std::string& suffix)
{
    return folder + CropStem(name, ext) + "-" + std::to_string(start) + "-" + std::to_string(end) +
           suffix;
}

} // namespace orbanex
