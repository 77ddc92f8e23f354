#pragma once

#include <string>
#include <vector>

namespace orbanex {

// One line of the folder list: a folder on the path from the root down to the current one, or one
// of the current folder's sub-folders.
struct FolderEntry {
    std::string name;
    std::string path;
    int depth = 0;     // indentation steps
    bool open = false; // on the path, the current folder included

    bool operator==(const FolderEntry&) const = default;
};

// The folder list in the classic style: the root, each folder on the way down to `folder`
// indented one step more, then `folder`'s sub-folders sorted without regard to case. A folder
// that cannot be read has no sub-folders. The current folder is the last entry that is open.
std::vector<FolderEntry> FolderEntries(const std::string& folder);

// The folder without its final separator, the root as it is.
std::string WithoutSeparator(const std::string& folder);

} // namespace orbanex
