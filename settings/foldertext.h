#pragma once

#include <string>

namespace orbanex {

// The data folder as line 1 of the settings file holds it. On Windows that is the system's 8-bit
// character set (its ANSI code page) where every character of the folder has a place in it, and
// UTF-8 otherwise; a line is read as UTF-8 when its bytes are valid UTF-8, else in the ANSI code
// page. Elsewhere file names are bytes, kept as they are.
std::string FolderForSettings(const std::string& folder);
std::string FolderFromSettings(const std::string& line);

} // namespace orbanex
