#pragma once

#include "elementset.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orbanex {

// The NORAD catalog number of a spacecraft as pass files name it ("NOAA-19", "MetOp-A"); 0 for
// one this program does not know.
int CatalogNumberOf(const std::string& spacecraft);

// The spacecraft this program knows the catalog numbers of, by the names pass files give them.
std::vector<std::string> KnownSpacecraft();

// The largest file of element sets read: the 9,000 sets of a spacecraft's whole life are a
// megabyte.
constexpr std::int64_t kLargestElementFile = 64 << 20;

// Epochs further than this from the pass are refused; beyond kStaleDays the caller warns.
constexpr double kRefusedDays = 7;
constexpr double kStaleDays = 3;

// A file of two-line element sets, read once: which of its lines hold a set of which satellite.
// A satellite's sets are parsed the first time a pass of it asks, and kept, so that a run over
// many passes, or a window that shows one after another, reads and parses each set once. Choosing
// may be asked from several threads at once.
class ElementFile {
public:
    // The text of the file: any number of satellites, each set's lines with or without a name
    // line before them, LF or CR LF.
    explicit ElementFile(const std::string& text);
    ~ElementFile();
    ElementFile(const ElementFile&) = delete;
    ElementFile& operator=(const ElementFile&) = delete;

    // Whether it has a set of any of the satellites `catalogNumbers`, sound or not: its two
    // lines, one after the other, numbered for it.
    bool Holds(const std::vector<int>& catalogNumbers) const;

    // The sound set of satellite `catalogNumber` whose epoch lies nearest `passMs` (UTC
    // milliseconds since 1970). Its sets that cannot be read are passed over and named. Throws
    // ElementSetRefused when there is no sound set for it (naming the first that could not be
    // read), or when the nearest is more than kRefusedDays away.
    struct Chosen;
    Chosen Choose(int catalogNumber, double passMs) const;

private:
    struct Sets;
    const Sets& SetsOf(int catalogNumber) const;

    std::vector<std::string> lines_;
    // The line (from 0) where each set of each satellite starts.
    std::map<int, std::vector<std::size_t>> starts_;
    mutable std::mutex parsing_;
    mutable std::map<int, std::unique_ptr<const Sets>> parsed_;
};

struct ElementFile::Chosen {
    ElementSet elements;
    double daysFromPass = 0; // how far its epoch lies from the pass, either way
    // The satellite's sets that could not be read, each "lines 5-6: " and why.
    std::vector<std::string> skipped;
};
using ChosenElementSet = ElementFile::Chosen;

// ElementFile(text).Choose(catalogNumber, passMs), for a file asked once.
ChosenElementSet ChooseElementSet(const std::string& text, int catalogNumber, double passMs);

} // namespace orbanex
