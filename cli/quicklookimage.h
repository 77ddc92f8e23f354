#pragma once

#include "passfile/passdescription.h"
#include "pngimage.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace orbanex {

// The lines a picture marks: the start and end of a range, the end being the line the range stops
// before, as the window's end bar shows it.
struct MarkedLines {
    std::int32_t start = 0;
    std::int32_t end = 0;
};

// The widest picture asked for: twice the pixels of a scan line.
constexpr int kWidestQuickLook = 4096;

// Writes the pass's picture in `channel` as a PNG `width` pixels across, its lines scaled by the
// same factor, in grey stretched by a sample of up to 1024 of its rows. With `marks`, the rows of
// those lines are drawn in yellow on an RGB picture. The picture is decoded and written a row at a
// time. `keepGoing` is asked between rows; once it returns false the writing stops and false is
// returned. The caller checked WhyNoQuickLook.
bool WriteQuickLookPng(const PassDescription& pass, int channel, int width,
                       const std::optional<MarkedLines>& marks, const PngWriter::Write& write,
                       const std::function<bool()>& keepGoing);

} // namespace orbanex
