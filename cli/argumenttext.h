#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orbanex {

// A value the user typed, as a message shows it: quoted, and escaped where it holds characters
// that could drive the terminal.
std::string Shown(const std::string& text);

// The whole text of a file the user named for an option; nothing when it is no regular file or
// is longer than `largest` bytes, which is left unread. Throws FileError.
std::optional<std::string> SmallFileText(const std::string& path, std::int64_t largest);

} // namespace orbanex
