#include "cropname.h"

#include "passfile/asciicase.h"

namespace orbanex {

std::string CropSuffix(const std::string& ext)
{
    return "-crop" + ext;
}

std::string MakeCropName(const std::string& folder, const std::string& name, const std::string& ext,
                         std::int64_t start, std::int64_t end, const std::string& suffix)
{
    // An empty extension occurs nowhere, as with a name that lacks it.
    const auto at = ext.empty() ? std::string::npos : name.find(ext);
    const std::string stem = at == std::string::npos ? AsciiLower(name) : name.substr(0, at);
    return folder + stem + "-" + std::to_string(start) + "-" + std::to_string(end) + suffix;
}

} // namespace orbanex
