#pragma once

#include <string>
#include <vector>

namespace orbanex {

// The filter selector's entries as one text of description and mask fields, each ended by "|";
// a mask field may hold several masks separated by ";".
inline constexpr const char* kPassFileFilter =
    "Standard AVHRR Files|*.HRP;*.L1B;*.L1F;*.HPT|"
    "NOAA Class (HRP)|*.HRP|"
    "Dundee (L1B)|*.L1B|"
    "SMIS (Russia) (L1F)|*.L1F|"
    "EUMETCast (HPT)|*.HPT|"
    "Raw CLASS (CF,EB,GC,MO,SV etc)|*.CF;*.EB;*.GC;*.MI;*.MM;*.MO;*.SV;*.WI|"
    "All files (*.*)|*.*|";

struct FilterEntry {
    std::string description;
    std::vector<std::string> masks;
};

std::vector<FilterEntry> ParseFilter(const std::string& filter);

} // namespace orbanex
