#pragma once

#include <string>

namespace orbanex {

// Windows takes names in UTF-16; the rest of the program keeps them in UTF-8. A path is handed to
// Windows in its full form, resolved against the working folder now ("D:x" against D's current
// folder), and in the \\?\ form where it is too long for the plain one. Bytes that are not UTF-8
// cannot name a Windows file and are "Invalid filename".
std::wstring WidePath(const std::string& utf8);
// Text that is no path (a name alone, an argument) in UTF-16, as it is.
std::wstring WideText(const std::string& utf8);
std::string Utf8Of(const std::wstring& wide);

} // namespace orbanex
