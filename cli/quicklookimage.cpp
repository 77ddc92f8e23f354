#include "quicklookimage.h"

#include "passfile/quicklook.h"

#include <algorithm>
#include <array>

namespace orbanex {

namespace {

// Enough rows to find the stretch of any pass, few enough to read in a blink.
constexpr int kStretchRows = 1024;
constexpr std::array<std::uint8_t, 3> kMarkColour{255, 255, 0};

} // namespace

bool WriteQuickLookPng(const PassDescription& pass, int channel, int width,
                       const std::optional<MarkedLines>& marks, const PngWriter::Write& write,
                       const std::function<bool()>& keepGoing)
{
    const std::int32_t lineCount = pass.layout.lineCount;
    const std::int64_t rows = RowsForColumns(lineCount, width);
    const QuickLookPicture sample =
        DecodeQuickLook(pass, channel, width,
                        static_cast<int>(std::min<std::int64_t>(rows, kStretchRows)), keepGoing);
    if (keepGoing && !keepGoing())
        return false;
    const GreyStretch stretch = StretchOf(sample);

    std::optional<std::array<std::int64_t, 2>> markRows;
    if (marks)
        markRows = {RowOfLine(marks->start, lineCount, rows),
                    RowOfLine(marks->end, lineCount, rows)};
    const int channels = marks ? 3 : 1;
    PngWriter png(write, width, static_cast<int>(rows), channels);
    QuickLookDecoder decoder(pass, channel, width, rows);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * channels);
    for (std::int64_t row = 0; row < rows; ++row) {
        if (keepGoing && !keepGoing())
            return false;
        const bool marked =
            markRows && std::find(markRows->begin(), markRows->end(), row) != markRows->end();
        const bool flagged = decoder.DoNotUse(row);
        const std::vector<std::uint16_t>& samples = decoder.Row(row);
        for (std::size_t column = 0; column < samples.size(); ++column) {
            const std::uint8_t grey = flagged ? 0 : stretch.Grey(samples[column]);
            for (int c = 0; c < channels; ++c)
                pixels[column * channels + c] = marked ? kMarkColour[c] : grey;
        }
        png.AddRow(pixels.data());
    }
    png.Finish();
    return true;
}

} // namespace orbanex
