/*
 * Draws line overlays into a picture one row at a time. The constructor cuts each line into
 * segments, turns them to run downwards and sorts them by their top; painting then moves a cursor
 * through that list and holds on to the segments that still reach the row. The cursor never goes
 * back, so rows must come in increasing order.
 */
#include "overlaypainter.h"

#include "picture/quicklook.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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
        // Sorted by top, so Paint can stop at the first segment that begins below the row.
        std::sort(layer.segments.begin(), layer.segments.end(),
                  [](const Segment& a, const Segment& b) { return a.top.y < b.top.y; });
    };
    fill(grid_, overlay.grid, kGridColour);
    fill(coasts_, overlay.coasts, kCoastColour);
    coasts_.edge = kCoastEdgeColour;
}

namespace {

// The columns a segment covers between two heights, when it reaches between them.
template <typename Segment>
std::optional<std::pair<int, int>> ColumnsOf(const Segment& segment, float top, float bottom)
{
    if (segment.bottom.y < top || segment.top.y >= bottom)
        return std::nullopt;
    const float height = segment.bottom.y - segment.top.y;
    // The shares of the segment's height at which the row begins and ends. From (10, 0) to (20,
    // 4), row 1 lies between 0.25 and 0.5, so x runs from 12.5 to 15 and columns 12 to 15 are
    // covered. A level segment has no height to divide by and gives its whole width.
    const float from = height > 0 ? std::max(0.0f, (top - segment.top.y) / height) : 0;
    const float to = height > 0 ? std::min(1.0f, (bottom - segment.top.y) / height) : 1;
    const float width = segment.bottom.x - segment.top.x;
    const float a = segment.top.x + from * width;
    const float b = segment.top.x + to * width;
    return std::pair{static_cast<int>(std::floor(std::min(a, b))),
                     static_cast<int>(std::floor(std::max(a, b)))};
}

} // namespace

void OverlayPainter::Paint(Layer& layer, std::int64_t row, std::uint8_t* rgb) const
{
    const auto top = static_cast<float>(row);
    const float bottom = top + 1;
    // An edge reaches a row about the line: the segments of the rows either side count too.
    const float reach = layer.edge ? 1.0f : 0.0f;
    while (layer.next < layer.segments.size() && layer.segments[layer.next].top.y < bottom + reach)
        layer.crossing.push_back(layer.segments[layer.next++]);
    // Later rows lie lower, so a segment that ended above this one can be dropped for good.
    std::erase_if(layer.crossing,
                  [&](const Segment& segment) { return segment.bottom.y < top - reach; });
    const auto paint = [&](int first, int last, const std::uint8_t* colour) {
        for (int column = std::max(0, first); column <= std::min(columns_ - 1, last); ++column)
            std::copy(colour, colour + 3, rgb + 3 * column);
    };
    // The edges of the whole layer go down before its lines, or one segment's edge would cover its
    // neighbour's colour.
    if (layer.edge)
        for (const Segment& segment : layer.crossing)
            if (const auto columns = ColumnsOf(segment, top - 1, bottom + 1))
                paint(columns->first - 1, columns->second + 1, layer.edge);
    for (const Segment& segment : layer.crossing)
        if (const auto columns = ColumnsOf(segment, top, bottom))
            paint(columns->first, columns->second, layer.colour);
}

void OverlayPainter::PaintRow(std::int64_t row, std::uint8_t* rgb)
{
    Paint(grid_, row, rgb);
    Paint(coasts_, row, rgb);
}

} // namespace orbanex
