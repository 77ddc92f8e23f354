#include "quicklookimage.h"

#include "passfile/quicklook.h"

#include <algorithm>
#include <set>

namespace orbanex {

namespace {

// Enough rows to find the stretch of any pass, few enough to read in a blink.
constexpr int kStretchRows = 1024;

void Paint(std::vector<std::uint8_t>& pixels, const std::uint8_t (&colour)[3])
{
    for (std::size_t at = 0; at < pixels.size(); at += 3)
        std::copy_n(colour, 3, pixels.begin() + static_cast<std::ptrdiff_t>(at));
}

// Half a circle: the row read right to left.
void Reverse(std::vector<std::uint8_t>& pixels)
{
    std::reverse(pixels.begin(), pixels.end());
    for (std::size_t at = 0; at < pixels.size(); at += 3)
        std::swap(pixels[at], pixels[at + 2]);
}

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
    if (keepGoing && !keepGoing())
        return false;
    const std::vector<GreyStretch> stretches = StretchOf(sample);
    const bool turned = options.northUp && sample.northbound;

    std::set<std::int64_t> gapRows;
    for (const std::int32_t line : pass.times.gapLines)
        gapRows.insert(RowOfLine(line, lineCount, rows));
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
        if (keepGoing && !keepGoing())
            return false;
        const std::int64_t row = turned ? rows - 1 - shown : shown;
        if (row == startRow)
            Paint(pixels, kStartColour);
        else if (row == endRow)
            Paint(pixels, kEndColour);
        else if (gapRows.contains(row))
            Paint(pixels, kGapColour);
        else {
            const std::vector<std::uint16_t>& samples = decoder.Row(row);
            ColourRow(samples.data(), width, decoder.State(row), stretches, pixels.data());
            if (turned)
                Reverse(pixels);
        }
        png.AddRow(pixels.data());
    }
    png.Finish();
    return true;
}

} // namespace orbanex
