#pragma once

#include <string>

namespace orbanex {

// The separator this system writes between folders; Windows also takes "/" when reading a path.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
constexpr const char* kPathSeparators = "\\/";
#else
constexpr char kPathSeparator = '/';
constexpr const char* kPathSeparators = "/";
#endif

// The folder part of a path, without its final separator: "." for a bare name, the root as it is.
std::string FolderOf(const std::string& path);

// The part of a path after its last separator.
std::string NameOf(const std::string& path);

// The folder as given, ending with a separator (empty stays empty: the working folder).
std::string WithSeparator(const std::string& folder);

} // namespace orbanex
