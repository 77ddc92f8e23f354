#include "backgroundrun.h"

#include "window/backgroundwork.h"

namespace orbanex::win32 {

namespace {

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
    const auto refreshMs = static_cast<DWORD>(kBackgroundTick.count());
    orbanex::RunInBackground(
        work, tick, [done] { ::SetEvent(done); },
        [&] {
            for (;;) {
                const DWORD woken =
                    ::MsgWaitForMultipleObjects(1, &done, FALSE, refreshMs, QS_ALLINPUT);
                if (woken == WAIT_OBJECT_0)
                    break;
                if (woken == WAIT_OBJECT_0 + 1)
                    HandleWaiting(preTranslate);
                else
                    tick();
            }
        });
    ::CloseHandle(done);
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
