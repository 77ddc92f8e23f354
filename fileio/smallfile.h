#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orbanex {

// The whole text of a small file the user keeps or names; nothing when it is no regular file (a
// device, a FIFO, a folder, wherever a link leads) or is longer than `largest` bytes, which is
// left unread. Throws FileError.
std::optional<std::string> SmallFileText(const std::string& path, std::int64_t largest);

} // namespace orbanex
