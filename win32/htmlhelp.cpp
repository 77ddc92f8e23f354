/*
 * Opens a help file through a function looked up in hhctrl.ocx at run time.
 */
#include "htmlhelp.h"

#include "fileio/widepath_windows.h"

namespace orbanex::win32 {

namespace {

constexpr UINT HH_DISPLAY_TOPIC = 0;
using HtmlHelpW = HWND(WINAPI*)(HWND, LPCWSTR, UINT, DWORD_PTR);

} // namespace

void HtmlHelp(HWND owner, const std::string& path)
{
    // Loaded at the first call and kept, so a failed load is not tried again.
    static const HMODULE control = ::LoadLibraryW(L"hhctrl.ocx");
    if (!control)
        return;
    const auto show = reinterpret_cast<HtmlHelpW>(
        reinterpret_cast<void*>(::GetProcAddress(control, "HtmlHelpW")));
    if (show)
        show(owner, WideText(path).c_str(), HH_DISPLAY_TOPIC, 0);
}

} // namespace orbanex::win32
