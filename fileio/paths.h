#pragma once

#include <string>

namespace orbanex {

// The folder part of a path, without its final "/": "." for a bare name, "/" for the root.
std::string FolderOf(const std::string& path);

// The part of a path after its last "/".
std::string NameOf(const std::string& path);

} // namespace orbanex
