#pragma once

#include <string>

namespace orbanex {

// A file name as it may be printed on a terminal. Names of printable UTF-8 stay as they are; one
// holding a control character or a byte that is not UTF-8 is quoted the way ls and the coreutils
// quote it, so that it can neither split a line nor drive the terminal and can be pasted back
// into a shell: "esc\x1b[31m.hrp" -> 'esc'$'\033''[31m.hrp'.
std::string QuotedName(const std::string& name);

// Text with every character that could drive a terminal written as its escape, "\033" and the
// like; line ends are kept.
std::string PrintableText(const std::string& text);

// Lowercase hexadecimal of every byte, a lossless form of any name.
std::string HexBytes(const std::string& bytes);

} // namespace orbanex
