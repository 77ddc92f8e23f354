#pragma once

#include <string>
#include <vector>

namespace orbanex {

inline constexpr const char* kHelpFileName = "Orbanexhelp.chm";

// Where the help file is looked for: in each folder in turn (the start folder, then beside the
// program, then its installed data folder). With none there, the first folder's path, for the
// viewer to report.
std::string FindHelpFile(const std::vector<std::string>& folders);

} // namespace orbanex
