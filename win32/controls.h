#pragma once

#include "window/formdesign.h"

#include <string>
#include <windows.h>

namespace orbanex::win32 {

// Fonts by the design's character height in pixels.
HFONT MakeFont(const wchar_t* face, int height, bool bold = false, bool italic = false);

// A control placed at its pixel position in `parent`'s client area under its design id, in
// `font`.
HWND MakeControl(HWND parent, const wchar_t* windowClass, const std::string& text, DWORD style,
                 int id, design::Box at, HFONT font, DWORD extendedStyle = 0);

// A window class of this program, its messages going to `procedure`.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background);

// The text of a control, UTF-8.
std::string TextOf(HWND control);

} // namespace orbanex::win32
