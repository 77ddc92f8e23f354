#pragma once

#include "crop/croprequest.h"

#include <cstdint>
#include <string>

namespace orbanex::test {

// The layout of today's files as the extension gives it: one header record, line n is record n.
PassLayout PlainLayout(FileKind kind);

// A crop of `name` in `folder` (ending with a separator) of lines start to end - 1 under its usual
// name, with the plain layout of its extension's kind; the file need not exist.
CropRequest PlainCrop(const std::string& folder, const std::string& name, std::int32_t start,
                      std::int32_t end);

} // namespace orbanex::test
