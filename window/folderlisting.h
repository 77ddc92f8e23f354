#pragma once

#include <string>
#include <vector>

namespace orbanex {

// Whether a file name matches a mask such as "*.HRP": "*" stands for any run of characters and
// "?" for one, letters match without regard to case, and "*.*" matches every name, those without
// a dot too.
bool MatchesMask(const std::string& name, const std::string& mask);

// The ordinary files of a folder (symbolic links to them included) whose names match any of the
// masks, as stored on disk, sorted without regard to case. Throws FileError when the folder
// cannot be read.
std::vector<std::string> ListPassFiles(const std::string& folder,
                                       const std::vector<std::string>& masks);

} // namespace orbanex
