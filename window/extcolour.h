#pragma once

#include <string>

namespace orbanex {

// A colour by its red, green and blue, 0 to 255 each.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const Rgb&) const = default;
};

// The list colour of a file name, from its extension: the extension's first position in
// "hrpl1bl1fhptcfebgcmimmmosvwi" picks navy (hrp), olive (l1b), green (l1f), maroon (hpt) or teal
// (the raw CLASS extensions); any other position, or none, is grey. It is a substring search, so
// "hr" is navy and "c" teal, while "rp" is grey.
Rgb ExtColour(const std::string& name);

} // namespace orbanex
