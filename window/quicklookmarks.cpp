/*
 * Converts between a pass's line numbers and a picture's pixel rows, either way up, and uses the
 * marks' rows to find which one a press takes.
 */
#include "quicklookmarks.h"

#include "picture/quicklook.h"

#include <algorithm>
#include <cstdlib>

namespace orbanex {

QuickLookMarks::QuickLookMarks(std::int32_t lineCount, int rows, bool turned, std::int32_t start,
                               std::int32_t end)
    : lineCount_(lineCount)
    , rows_(rows)
    , turned_(turned)
    , start_(start)
    , end_(end)
{
}

std::int32_t QuickLookMarks::LineAt(int y) const
{
    if (lineCount_ < 1 || rows_ < 1)
        return 0;
    // Turned with 100 rows, y 0 becomes 99; y -5 becomes 104 and is held at 99, so a pointer
    // outside the picture still gets an edge line.
    const int fromTop = std::clamp(turned_ ? rows_ - 1 - y : y, 0, rows_ - 1);
    return LineOfRow(fromTop, lineCount_, rows_);
}

int QuickLookMarks::RowOf(std::int32_t line) const
{
    if (lineCount_ < 1 || rows_ < 1)
        return 0;
    const auto fromTop = static_cast<int>(RowOfLine(line, lineCount_, rows_));
    return turned_ ? rows_ - 1 - fromTop : fromTop;
}

bool QuickLookMarks::Shown() const
{
    return lineCount_ > 0 && rows_ > 0 && start_ > 0;
}

QuickLookMarks::Mark QuickLookMarks::MarkNear(int y, int grip) const
{
    // Without a picture both marks' rows come out as 0, so a press near the top would take one.
    if (!Shown())
        return Mark::None;
    const int toStart = std::abs(y - StartRow());
    const int toEnd = std::abs(y - EndRow());
    // With marks at rows 10 and 16 and a grip of 4, y 14 takes End, y 21 neither.
    if (std::min(toStart, toEnd) > grip)
        return Mark::None;
    return toStart <= toEnd ? Mark::Start : Mark::End;
}

} // namespace orbanex
