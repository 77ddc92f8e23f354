#pragma once

#include <string>
#include <windows.h>

namespace orbanex::win32 {

// Shows the compiled help file at its default topic in Windows' HTML Help viewer, owned by
// `owner`. HTML Help is loaded when first needed (hhctrl.ocx), so the program starts where it is
// missing; its result is not examined.
void HtmlHelp(HWND owner, const std::string& path);

} // namespace orbanex::win32
