#include "besidewindow.h"

#include <algorithm>

namespace orbanex {

namespace {

constexpr int kSpacing = 8;

} // namespace

ScreenBox BesideWindow(const ScreenBox& main, int width, int height, const ScreenBox& workArea,
                       int leastWidth)
{
    const int roomRight = workArea.right - (main.right + kSpacing);
    const int roomLeft = main.left - kSpacing - workArea.left;
    if (roomRight < width && roomLeft < width && std::max(roomRight, roomLeft) >= leastWidth)
        width = std::max(roomRight, roomLeft);
    int left = main.right + kSpacing;
    if (roomRight < width && roomLeft >= width)
        left = main.left - kSpacing - width;
    // Where neither side has room it overlaps the main window, its left edge kept on the screen.
    left = std::max(std::min(left, workArea.right - width), workArea.left);
    const int top = std::max(std::min(main.top, workArea.bottom - height), workArea.top);
    return {left, top, left + width, top + height};
}

} // namespace orbanex
