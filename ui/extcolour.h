#pragma once

#include <string>

#include <QColor>

namespace orbanex {

// The list colour of a file name, from its extension: the extension's first position in
// "hrpl1bl1fhptcfebgcmimmmosvwi" picks navy (hrp), olive (l1b), green (l1f), maroon (hpt) or teal
// (the raw CLASS extensions); any other position, or none, is grey. It is a substring search, so
// "hr" is navy and "c" teal, while "rp" is grey.
QColor ExtColour(const std::string& name);

} // namespace orbanex
