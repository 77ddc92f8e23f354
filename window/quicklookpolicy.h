#pragma once

namespace orbanex {

// How the quick look's picture behaves under the pointer and as a pass comes in, for every front
// end to draw alike.

// How near the pointer must come to a mark to take it, and how near the area's edge a dragged mark
// scrolls the picture on, in pixels.
inline constexpr int kMarkGrip = 4;
inline constexpr int kDragEdge = 8;
// What lies outside the range keeps this share of its brightness, in 256ths.
inline constexpr int kDimmedShare = 106;

// A mark's label, `width` by `height` with its padding: 4 pixels from the left, inside the range,
// by its own line: below the upper mark's row, above the lower one's.
struct LabelBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
LabelBox MarkLabelBox(int row, int upperRow, int textWidth, int textHeight);

// A new pass's picture is shown from its first line, the top or, turned north up, the bottom,
// until its whole picture has come; the user's scrolling after that is kept.
class StartScroll {
public:
    enum class To { Stay, Top, Bottom };

    void NewPass() { pending_ = true; }
    // Where a picture just shown scrolls to; an empty picture leaves the scroll as it is.
    To PictureShown(bool empty, bool turned, bool complete);

private:
    bool pending_ = false;
};

} // namespace orbanex
