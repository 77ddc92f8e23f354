#pragma once

namespace orbanex {

// A window's box on the screen, in pixels: left and top inclusive, right and bottom not.
struct ScreenBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where a window of `width` x `height` opens beside the main window `main`: 8 pixels to its right,
// or to its left where the right has no room, its top level with the main window's. Where
// neither side has room for `width`, on the wider side, narrowed to fit, as long as that leaves it
// `leastWidth`; only where even that does not fit does it overlap the main window. Always within
// `workArea` (the screen less its task bar), as far as it fits.
ScreenBox BesideWindow(const ScreenBox& main, int width, int height, const ScreenBox& workArea,
                       int leastWidth);

} // namespace orbanex
