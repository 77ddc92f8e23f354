#pragma once

#include <chrono>
#include <functional>

namespace orbanex {

// How often a front end calls the tick of a background run: often enough for a progress bar that
// moves smoothly, rarely enough to cost nothing.
inline constexpr std::chrono::milliseconds kBackgroundTick(40);

// Runs `work` on a thread of its own while `wait`, on the window's thread, keeps the window
// handling its events (and calling `tick` every kBackgroundTick): `wait` returns once `ended`,
// which the worker calls as it finishes, has been heard, however soon that is. Then `tick` runs
// once more, and what `work` threw is thrown here. A front end gives only its toolkit's ways to
// wait and to be woken.
void RunInBackground(const std::function<void()>& work, const std::function<void()>& tick,
                     const std::function<void()>& ended, const std::function<void()>& wait);

} // namespace orbanex
