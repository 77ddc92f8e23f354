#pragma once

#include "passfile/cropwriter.h"

#include <atomic>
#include <functional>

namespace orbanex {

// Runs a crop on a worker thread while the window goes on handling its events, so that the copy
// moves spans as large as the kernel copies best without the window ever waiting for one. The
// progress reaches `showProgress` on the window's thread a few dozen times a second, and last
// with the crop's final value; setting `cancel` stops the crop after its current span. Returns
// when the crop has ended, throwing what it threw (CropCancelled when cancelled).
void CropInBackground(const std::function<void(const CropHooks&)>& crop,
                      const std::function<void(int)>& showProgress,
                      const std::atomic<bool>& cancel);

} // namespace orbanex
