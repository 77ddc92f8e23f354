/*
 * Places a mark's label beside its row and tells when a new pass's picture sets the scroll.
 */
#include "quicklookpolicy.h"

namespace orbanex {

LabelBox MarkLabelBox(int row, int upperRow, int textWidth, int textHeight)
{
    const int width = textWidth + 6;
    const int height = textHeight + 2;
    return {4, row == upperRow ? row + 1 : row - height, width, height};
}

StartScroll::To StartScroll::PictureShown(bool empty, bool turned, bool complete)
{
    if (!pending_ || empty)
        return To::Stay;
    // The coarse picture leaves this pending, so the whole one scrolls again.
    pending_ = !complete;
    return turned ? To::Bottom : To::Top;
}

} // namespace orbanex
