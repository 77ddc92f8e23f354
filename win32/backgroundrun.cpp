#include "backgroundrun.h"

#include <exception>
#include <thread>

namespace orbanex::win32 {

namespace {

// Often enough for a progress bar that moves smoothly, rarely enough to cost nothing.
constexpr DWORD kRefreshMs = 40;

// Handles what waits; false once the program is asked to quit (the request is kept for the main
// loop).
bool HandleWaiting(const PreTranslate& preTranslate)
{
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (!preTranslate(message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    return true;
}

} // namespace

void RunInBackground(const std::function<void()>& work, const std::function<void()>& tick,
                     const PreTranslate& preTranslate)
{
    // What the user did before the work starts (an Esc already on its way) is heard first.
    HandleWaiting(preTranslate);

    const HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        ::SetEvent(done);
    });
    for (;;) {
        const DWORD woken = ::MsgWaitForMultipleObjects(1, &done, FALSE, kRefreshMs, QS_ALLINPUT);
        if (woken == WAIT_OBJECT_0)
            break;
        if (woken == WAIT_OBJECT_0 + 1)
            HandleWaiting(preTranslate);
        else
            tick();
    }
    worker.join();
    ::CloseHandle(done);
    tick();
    if (failure)
        std::rethrow_exception(failure);
}

int RunMessageLoop(const PreTranslate& preTranslate)
{
    MSG message{};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!preTranslate(message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

} // namespace orbanex::win32
