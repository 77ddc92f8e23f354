#pragma once

#include <functional>
#include <string>

namespace orbanex::bench {

// One crop through the real main window: the first file of `folder`, every line, Crop clicked.
struct WindowCrop {
    double milliseconds = 0;
    // The longest the window's thread was busy between two waits for events: how long input
    // could go unanswered.
    double longestBusyMs = 0;
    // The longest the progress bar stood still.
    double longestProgressGapMs = 0;
    double extraPeakKiB = 0;
};
WindowCrop CropThroughWindow(const std::string& folder);

// Esc pressed a while into a crop of the first file of `folder`: milliseconds until Crop's
// handler is done with nothing left behind.
double CancelThroughWindow(const std::string& folder);

// A folder of many .hrp files: the filter changed and the list painted, then scrolled.
struct FolderTimes {
    double filterChangeMs = 0;
    double worstScrollMs = 0;
};
FolderTimes BrowseManyFiles(const std::string& folder, int files);

// The quick look open while the first file of `folder` is selected by Space in the file list:
// milliseconds from the key to the picture's first pixels on the display, and to the first
// (coarse) picture handed to the display, to the whole picture at the size of its area and to
// the complete one (the lines' flags and gaps drawn in, which reads every line's time), to the
// coasts and grid drawn over it (the pass's lines carrying their places), the longest the window's
// thread was busy meanwhile, and the peak resident size over that before.
// `beforeSelecting` runs once the window is up, untimed.
struct QuickLookTimes {
    // From Space pressed in the file list to the first pixels of the picture on the display, read
    // back from the X server.
    double keyToPixelsMs = 0;
    double firstPictureMs = 0;
    double wholePictureMs = 0;
    double completeMs = 0;
    double coastsMs = 0;
    double longestBusyMs = 0;
    double extraPeakKiB = 0;
};
QuickLookTimes QuickLookThroughWindow(const std::string& folder,
                                      const std::function<void()>& beforeSelecting);

} // namespace orbanex::bench
