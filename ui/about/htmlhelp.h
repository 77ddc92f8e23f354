#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace orbanex {

// The one command of the HTML Help call the program uses: show the file's default topic.
constexpr unsigned int HH_DISPLAY_TOPIC = 0;

// In place of Windows' HtmlHelpA: shows the compiled help file in the help window owned by
// `owner`, the same window on every call. Its result, the window, need not be examined; a file
// that cannot be opened shows the window's own message.
QWidget* HtmlHelpA(QWidget* owner, const std::string& path, unsigned int command,
                   std::uintptr_t data);

} // namespace orbanex
