#pragma once

#include "picture/pictureswath.h"

#include <cstdint>
#include <vector>

namespace orbanex {

// Paints a picture's overlay into its rows as they are written, top to bottom: each line a pixel
// wide, the lines of latitude and longitude under the coasts, the coasts edged a pixel about in a
// dark colour.
class OverlayPainter {
public:
    OverlayPainter(const PictureOverlay& overlay, int columns);

    // Paints what crosses row `row` into its RGB pixels; rows come in order.
    void PaintRow(std::int64_t row, std::uint8_t* rgb);

private:
    struct Segment {
        PicturePoint top;
        PicturePoint bottom;
    };
    // One colour's segments by the row they begin in, and those that cross the row being painted.
    struct Layer {
        std::vector<Segment> segments;
        std::size_t next = 0;
        std::vector<Segment> crossing;
        const std::uint8_t* colour = nullptr;
        // Painted a pixel about the line first, where it has one.
        const std::uint8_t* edge = nullptr;
    };

    void Paint(Layer& layer, std::int64_t row, std::uint8_t* rgb) const;

    int columns_;
    Layer grid_;
    Layer coasts_;
};

} // namespace orbanex
