#pragma once

#include <functional>
#include <windows.h>

namespace orbanex::win32 {

// Gives a message to the windows' own keyboard handling; true when that took it.
using PreTranslate = std::function<bool(MSG&)>;

// Runs `work` on a worker thread while the program goes on handling its windows' messages, so
// that the window repaints and hears Esc while a crop is copied. `tick` runs on the window's
// thread every few dozen milliseconds, and once more at the end. Returns when the work has ended,
// throwing what it threw.
void RunInBackground(const std::function<void()>& work, const std::function<void()>& tick,
                     const PreTranslate& preTranslate);

// Handles messages until the program's main window is gone; returns the exit status.
int RunMessageLoop(const PreTranslate& preTranslate);

} // namespace orbanex::win32
