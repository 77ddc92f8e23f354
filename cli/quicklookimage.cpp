/*
 * Renders a pass as an RGB PNG in two decodings: a coarse sample first gives the grey stretch and
 * the direction of flight, then row after row is decoded or marked, overlaid and handed to the PNG
 * writer. Row numbers come in two kinds, row in the pass's order and shown in the picture's, which
 * run opposite ways when the picture is turned.
 */
#include "quicklookimage.h"

#include "overlaypainter.h"
#include "picture/quicklook.h"

#include <algorithm>
#include <set>

namespace orbanex {

namespace {

// Enough rows to find the stretch of any pass, few enough to read in a blink.
constexpr int kStretchRows = 1024;

} // namespace

bool WriteQuickLookPng(const PassDescription& pass, const QuickLookOptions& options,
                       const PngWriter::Write& write, const std::function<bool()>& keepGoing)
{
    const std::int32_t lineCount = pass.layout.lineCount;
    const int width = options.width;
    const std::int64_t rows = RowsForColumns(lineCount, width);
    const QuickLookPicture sample =
        DecodeQuickLook(pass, options.channel, width,
                        static_cast<int>(std::min<std::int64_t>(rows, kStretchRows)), keepGoing);
    // An interrupted sample may be partial, so no stretch is taken from it.
    if (keepGoing && !keepGoing())
        return false;
    const std::vector<GreyStretch> stretches = StretchOf(sample);
    const bool turned = options.northUp && sample.northbound;
    std::optional<OverlayPainter> overlay;
    if (options.overlay)
        overlay.emplace(options.overlay(width, rows, turned), width);

    std::set<std::int64_t> gapRows;
    for (const std::int32_t line : pass.times.gapLines)
        gapRows.insert(RowOfLine(line, lineCount, rows));
    // -1 matches no row, so without marks neither colour is painted.
    std::int64_t startRow = -1;
    std::int64_t endRow = -1;
    if (options.marks) {
        startRow = RowOfLine(options.marks->start, lineCount, rows);
        endRow = RowOfLine(options.marks->end, lineCount, rows);
    }

    PngWriter png(write, width, static_cast<int>(rows), 3);
    QuickLookDecoder decoder(pass, options.channel, width, rows);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * 3);
    for (std::int64_t shown = 0; shown < rows; ++shown) {
        // Stopping here leaves the PNG without its end chunk; the caller must not keep it.
        if (keepGoing && !keepGoing())
            return false;
        // Turned, 800 rows are taken from 799 down to 0.
        const std::int64_t row = turned ? rows - 1 - shown : shown;
        const auto columns = static_cast<std::size_t>(width);
        // Where several fall on one row, the start wins over the end, and the end over a gap.
        if (row == startRow)
            PaintPixels(pixels.data(), columns, kStartColour);
        else if (row == endRow)
            PaintPixels(pixels.data(), columns, kEndColour);
        else if (gapRows.contains(row))
            PaintPixels(pixels.data(), columns, kGapColour);
        else {
            const std::vector<std::uint16_t>& samples = decoder.Row(row);
            ColourRow(samples.data(), width, decoder.State(row), stretches, pixels.data());
            // Rows of a single colour look the same turned, so only decoded ones need it.
            if (turned)
                TurnHalfCircle(pixels);
        }
        // The overlay was built for the picture as turned, so it goes by shown, not row.
        if (overlay)
            overlay->PaintRow(shown, pixels.data());
        png.AddRow(pixels.data());
    }
    png.Finish();
    return true;
}

} // namespace orbanex
