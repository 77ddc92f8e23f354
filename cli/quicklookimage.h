#pragma once

#include "passfile/passdescription.h"
#include "picture/pictureswath.h"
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

// What a picture shows: `channel` 1 to 5 or kFalseColour, `width` pixels across (its lines scaled
// by the same factor), with `marks` the start and end of a range, and, for a pass that went
// north, north up when asked.
struct QuickLookOptions {
    int channel = 4;
    int width = 512;
    std::optional<MarkedLines> marks;
    bool northUp = false;
    // When given, what to draw over the picture (the coasts and the grid) for its columns, rows
    // and turn.
    std::function<PictureOverlay(int columns, std::int64_t rows, bool turned)> overlay;
};

// Writes the pass's picture as an RGB PNG, stretched by a sample of up to 1024 of its rows: lines
// flagged "do not use" tinted red, fill slate, time gaps a cyan row where they fall and the marks a
// green (start) and an orange (end) row. The picture is decoded and written a row at a time.
// `keepGoing` is asked between rows; once it returns false the writing stops and false is
// returned. The caller checked WhyNoQuickLook.
bool WriteQuickLookPng(const PassDescription& pass, const QuickLookOptions& options,
                       const PngWriter::Write& write, const std::function<bool()>& keepGoing);

} // namespace orbanex
