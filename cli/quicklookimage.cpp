#include "quicklookimage.h"

#include "passfile/quicklook.h"

#include <algorithm>

namespace orbanex {

Image8 QuickLookImage(const PassDescription& pass, int channel, int width,
                      const std::optional<MarkedLines>& marks)
{
    const std::int64_t lines = pass.layout.lineCount;
    const int rows = static_cast<int>(std::max<std::int64_t>(1, lines * width / kPixelsPerLine));
    const QuickLookPicture picture = DecodeQuickLook(pass, channel, width, rows);
    const std::vector<std::uint8_t> grey = StretchToGrey(picture);

    Image8 image{picture.columns, picture.rows, marks ? 3 : 1, {}};
    if (!marks) {
        image.pixels = grey;
        return image;
    }
    image.pixels.reserve(grey.size() * 3);
    for (const std::uint8_t level : grey)
        image.pixels.insert(image.pixels.end(), {level, level, level});
    const auto rowOf = [&](std::int64_t line) {
        return static_cast<int>(
            std::min<std::int64_t>((line - 1) * picture.rows / lines, picture.rows - 1));
    };
    for (const int row : {rowOf(marks->start), rowOf(std::max(marks->start, marks->end - 1))}) {
        for (int column = 0; column < picture.columns; ++column) {
            const auto at =
                (static_cast<std::size_t>(row) * static_cast<std::size_t>(picture.columns) +
                 static_cast<std::size_t>(column)) *
                3;
            image.pixels[at] = 255;
            image.pixels[at + 1] = 255;
            image.pixels[at + 2] = 0;
        }
    }
    return image;
}

} // namespace orbanex
