#pragma once

#include <string>

namespace orbanex {

// A message as the error box shows it: a "." is added unless it already ends in "." or a
// character that sorts before it.
std::string ErrorBoxText(const std::string& message);

} // namespace orbanex
