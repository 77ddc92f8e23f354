#pragma once

#include <functional>

namespace orbanex {

// Runs `work` on a worker thread while the window goes on handling its events, so that a crop
// moves spans as large as the kernel copies best without the window ever waiting for one.
// `tick` runs on the window's thread a few dozen times a second, and once more at the end.
// Returns when the work has ended, throwing what it threw.
void RunInBackground(const std::function<void()>& work, const std::function<void()>& tick);

} // namespace orbanex
