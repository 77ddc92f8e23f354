#pragma once

#include <string>

namespace orbanex {

// A value the user typed, as a message shows it: quoted, and escaped where it holds characters
// that could drive the terminal.
std::string Shown(const std::string& text);

} // namespace orbanex
