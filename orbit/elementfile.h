#pragma once

#include "elementset.h"

#include <string>
#include <vector>

namespace orbanex {

// The NORAD catalog number of a spacecraft as pass files name it ("NOAA-19", "MetOp-A"); 0 for
// one this program does not know.
int CatalogNumberOf(const std::string& spacecraft);

// The spacecraft this program knows the catalog numbers of, by the names pass files give them.
std::vector<std::string> KnownSpacecraft();

// Epochs further than this from the pass are refused; beyond kStaleDays the caller warns.
constexpr double kRefusedDays = 7;
constexpr double kStaleDays = 3;

struct ChosenElementSet {
    ElementSet elements;
    double daysFromPass = 0; // how far its epoch lies from the pass, either way
    // The satellite's sets that could not be read, each "lines 5-6: " and why.
    std::vector<std::string> skipped;
};

// Whether the text of a file of two-line element sets has a set of any of the satellites
// `catalogNumbers`, sound or not: its two lines, one after the other, numbered for it.
bool HoldsElementSetFor(const std::string& text, const std::vector<int>& catalogNumbers);

// From the text of a file of two-line element sets (any number of satellites, each set's lines
// with or without a name line before them, LF or CR LF): the sound set of satellite
// `catalogNumber` whose epoch lies nearest `passMs` (UTC milliseconds since 1970). Its sets that
// cannot be read are passed over and named. Throws ElementSetRefused when the file has no sound
// set for it (naming the first that could not be read), or when the nearest is more than
// kRefusedDays away.
ChosenElementSet ChooseElementSet(const std::string& text, int catalogNumber, double passMs);

} // namespace orbanex
