#pragma once

#include <cstdint>

namespace orbanex {

// The range as the quick look marks it on a picture of a pass `rows` pixels tall: a mark on the
// start line and one on the end line (the first line not kept), as the bars show them. Turned
// north up, the first line is at the bottom. Every picture of a pass keeps to the geometry of
// LineOfRow and RowOfLine.
class QuickLookMarks {
public:
    enum class Mark { None, Start, End };

    QuickLookMarks(std::int32_t lineCount, int rows, bool turned, std::int32_t start,
                   std::int32_t end);

    // The line drawn at `y`, and the row of `line`; 0 for both when there is no picture.
    std::int32_t LineAt(int y) const;
    int RowOf(std::int32_t line) const;
    // The rows of the two marks; none before a pass with lines is shown.
    bool Shown() const;
    int StartRow() const { return RowOf(start_); }
    int EndRow() const { return RowOf(end_); }
    // The mark a press at `y` takes: the nearer one within `grip` pixels, the start on a tie.
    Mark MarkNear(int y, int grip) const;

private:
    std::int32_t lineCount_;
    int rows_;
    bool turned_;
    std::int32_t start_;
    std::int32_t end_;
};

} // namespace orbanex
