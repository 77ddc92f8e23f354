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

// Where the help file is looked for: the start folder first, then beside the program, then in
// its installed data folder. With none there, the start folder's path, for the viewer to report.
std::string FindHelpFile(const std::string& startFolder, const std::string& programFolder,
                         const std::string& dataFolder);

inline constexpr const char* kHelpFileName = "Orbanexhelp.chm";

} // namespace orbanex
