#pragma once

#include <cstddef>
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

// How much of a path is its root: "/" on Linux; on Windows "C:\", "\\server\share\",
// "\\?\C:\" and the like, or "C:" alone, which stands for that drive's current folder.
std::size_t RootLength(const std::string& path);

// The folder part of a path, without its final separator: "." for a bare name, the root as it is
// ("D:" for "D:x.hrp").
std::string FolderOf(const std::string& path);

// The part of a path after its folder.
std::string NameOf(const std::string& path);

// The folder as given, ready for a name to be appended: ending with a separator, or "D:" as it is
// (empty stays empty: the working folder).
std::string WithSeparator(const std::string& folder);

} // namespace orbanex
