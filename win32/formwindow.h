#pragma once

#include <functional>
#include <windows.h>

namespace orbanex::win32 {

// What every window of the program shares: work posted to its thread, and the window procedure
// that hands a window's messages to the form that made it.

// The message a posted task comes in; WM_APP + 2 and on are each window's own.
inline constexpr UINT kRunPosted = WM_APP + 1;

// `task` runs on `window`'s thread once the messages before it are handled; dropped when the
// window is gone.
void PostTask(HWND window, std::function<void()> task);

// Runs the task a kRunPosted message carries.
void RunPosted(LPARAM lParam);

// The window procedure of a window made by CreateWindowExW with its form as the creation
// parameter: from the moment the form knows its handle, `Form::OnMessage` hears its messages.
template <typename Form>
LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        ::SetWindowLongPtrW(
            window, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* form = reinterpret_cast<Form*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form || form->Handle() != window)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return form->OnMessage(message, wParam, lParam);
}

} // namespace orbanex::win32
