/*
 * Carries a function to a window's thread as a heap pointer in a message: PostTask frees it if
 * posting fails, otherwise RunPosted owns it.
 */
#include "formwindow.h"

#include <memory>

namespace orbanex::win32 {

void PostTask(HWND window, std::function<void()> task)
{
    auto* posted = new std::function<void()>(std::move(task));
    if (!::PostMessageW(window, kRunPosted, 0, reinterpret_cast<LPARAM>(posted)))
        delete posted;
}

void RunPosted(LPARAM lParam)
{
    const std::unique_ptr<std::function<void()>> task(
        reinterpret_cast<std::function<void()>*>(lParam));
    (*task)();
}

} // namespace orbanex::win32
