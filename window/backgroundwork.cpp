/*
 * Runs work on a second thread while the calling thread waits, carrying an exception across to the
 * caller.
 */
#include "backgroundwork.h"

#include <exception>
#include <thread>

namespace orbanex {

void RunInBackground(const std::function<void()>& work, const std::function<void()>& tick,
                     const std::function<void()>& ended, const std::function<void()>& wait)
{
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        ended();
    });
    wait();
    // Only after the join can failure be read without a race.
    worker.join();
    tick();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace orbanex
