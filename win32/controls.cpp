/*
 * Wraps the Win32 calls for fonts, child controls, window classes and control text, taking UTF-8
 * text in and giving UTF-8 back.
 */
#include "controls.h"

#include "fileio/widepath_windows.h"

namespace orbanex::win32 {

HFONT MakeFont(const wchar_t* face, int height, bool bold, bool italic)
{
    // A negative height asks for the height of the characters; a positive one would be the cell
    // height, which includes the leading inside it.
    return ::CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE,
                         ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_SWISS, face);
}

HWND MakeControl(HWND parent, const wchar_t* windowClass, const std::string& text, DWORD style,
                 int id, design::Box at, HFONT font, DWORD extendedStyle)
{
    // A child window has no menu, so the menu parameter carries the id that GetDlgItem finds it
    // by.
    const HWND control = ::CreateWindowExW(
        extendedStyle, windowClass, WideText(text).c_str(), WS_CHILD | WS_VISIBLE | style, at.left,
        at.top, at.width, at.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
        ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    ::RegisterClassExW(&windowClass);
}

std::string TextOf(HWND control)
{
    // One character more than the reported length leaves room for the terminator; GetWindowTextW
    // returns the count without it, so the resize cuts it off.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Utf8Of(text);
}

} // namespace orbanex::win32
