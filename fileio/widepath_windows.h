#pragma once

#include <string>

namespace orbanex {

// Windows takes names in UTF-16; the rest of the program keeps them in UTF-8. Bytes that are not
// UTF-8 cannot name a Windows file and are "Invalid filename".
std::wstring WidePath(const std::string& utf8);
std::string Utf8Of(const std::wstring& wide);

} // namespace orbanex
