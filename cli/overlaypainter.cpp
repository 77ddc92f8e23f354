#include "overlaypainter.h"

#include "passfile/quicklook.h"

#include <algorithm>
#include <cmath>

namespace orbanex {

OverlayPainter::OverlayPainter(const PictureOverlay& overlay, int columns)
    : columns_(columns)
{
    const auto fill = [](Layer& layer, const std::vector<PictureLine>& lines,
                         const std::uint8_t* colour) {
        layer.colour = colour;
        for (const PictureLine& line : lines)
            for (std::size_t i = 1; i < line.size(); ++i) {
                PicturePoint a = line[i - 1];
                PicturePoint b = line[i];
                if (b.y < a.y)
                    std::swap(a, b);
                layer.segments.push_back({a, b});
            }
        std::sort(layer.segments.begin(), layer.segments.end(),
                  [](const Segment& a, const Segment& b) { return a.top.y < b.top.y; });
    };
    fill(grid_, overlay.grid, kGridColour);
    fill(coasts_, overlay.coasts, kCoastColour);
}

void OverlayPainter::Paint(Layer& layer, std::int64_t row, std::uint8_t* rgb) const
{
    const auto top = static_cast<float>(row);
    const float bottom = top + 1;
    while (layer.next < layer.segments.size() && layer.segments[layer.next].top.y < bottom)
        layer.crossing.push_back(layer.segments[layer.next++]);
    std::erase_if(layer.crossing, [&](const Segment& segment) { return segment.bottom.y < top; });
    for (const Segment& segment : layer.crossing) {
        const float height = segment.bottom.y - segment.top.y;
        // The part of the segment within the row.
        const float from = height > 0 ? std::max(0.0f, (top - segment.top.y) / height) : 0;
        const float to = height > 0 ? std::min(1.0f, (bottom - segment.top.y) / height) : 1;
        const float width = segment.bottom.x - segment.top.x;
        const float a = segment.top.x + from * width;
        const float b = segment.top.x + to * width;
        const int first = std::max(0, static_cast<int>(std::floor(std::min(a, b))));
        const int last = std::min(columns_ - 1, static_cast<int>(std::floor(std::max(a, b))));
        for (int column = first; column <= last; ++column)
            std::copy(layer.colour, layer.colour + 3, rgb + 3 * column);
    }
}

void OverlayPainter::PaintRow(std::int64_t row, std::uint8_t* rgb)
{
    Paint(grid_, row, rgb);
    Paint(coasts_, row, rgb);
}

} // namespace orbanex
