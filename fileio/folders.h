#pragma once

#include <string>
#include <vector>

namespace orbanex {

enum class EntryKind { File, Folder };

// The names of a folder's ordinary files or of its sub-folders, following symbolic links, in no
// particular order. Hidden entries (names starting with ".") are left out, as are links that lead
// nowhere. Throws FileError when the folder cannot be read.
std::vector<std::string> ListFolder(const std::string& folder, EntryKind kind);

bool PathExists(const std::string& path);
bool FolderExists(const std::string& path);

// The process's working folder, ending with "/".
std::string CurrentFolder();

} // namespace orbanex
