#include "cropname.h"

#include "asciicase.h"

namespace orbanex {

std::string MakeCropName(const TrimState& state, const std::string& name, const std::string& suffix)
{
    // An empty extension occurs nowhere, as with a name that lacks it.
    const auto at = state.SelectedExt.empty() ? std::string::npos : name.find(state.SelectedExt);
    const std::string stem = at == std::string::npos ? AsciiLower(name) : name.substr(0, at);
    return state.DataFolder + stem + "-" + std::to_string(state.StartLine) + "-" +
           std::to_string(state.EndLine) + suffix;
}

} // namespace orbanex
