/*
 * Maps a file's extension to its list colour through the offset at which it first occurs in one
 * packed string.
 */
#include "extcolour.h"

#include "passfile/asciicase.h"
#include "passfile/filekind.h"

namespace orbanex {

Rgb ExtColour(const std::string& name)
{
    static const std::string kLookup = "hrpl1bl1fhptcfebgcmimmmosvwi";
    const std::string ext = ExtensionOf(name);
    // A name without an extension occurs nowhere in the lookup.
    const auto at = ext.empty() ? std::string::npos : kLookup.find(AsciiLower(ext.substr(1)));
    if (at == std::string::npos)
        return Rgb{128, 128, 128};
    // Cases count from 1: "l1f" is found at offset 6, so at + 1 is 7, green.
    switch (at + 1) {
    case 1:
        return Rgb{0, 0, 128};
    case 4:
        return Rgb{128, 128, 0};
    case 7:
        return Rgb{0, 128, 0};
    case 10:
        return Rgb{128, 0, 0};
    default:
        return at + 1 >= 13 ? Rgb{0, 128, 128} : Rgb{128, 128, 128};
    }
}

} // namespace orbanex
