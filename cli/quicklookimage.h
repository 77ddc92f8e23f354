#pragma once

#include "passfile/passdescription.h"
#include "pngimage.h"

#include <cstdint>
#include <optional>

namespace orbanex {

// The pass's picture in `channel`, `width` pixels across and its lines scaled by the same factor,
// stretched to grey. With `marks`, the rows of the first and last kept lines (start and end - 1)
// are drawn in yellow on an RGB picture. The caller checked WhyNoQuickLook.
struct MarkedLines {
    std::int32_t start = 0;
    std::int32_t end = 0;
};
Image8 QuickLookImage(const PassDescription& pass, int channel, int width,
                      const std::optional<MarkedLines>& marks);

} // namespace orbanex
