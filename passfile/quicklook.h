#pragma once

#include "passdescription.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orbanex {

// AVHRR scans 2048 pixels a line in five channels: 1 and 2 visible, 3A/3B, 4 and 5 thermal.
constexpr int kPixelsPerLine = 2048;
constexpr int kChannels = 5;

// A picture of a pass in one channel: rows in time order, each the 10-bit samples of one line at
// evenly spread pixels.
struct QuickLookPicture {
    int columns = 0;
    int rows = 0;
    std::vector<std::uint16_t> samples; // rows x columns
    std::vector<std::int32_t> lines;    // the line of each row
    std::vector<std::uint8_t> doNotUse; // 1 for a row whose line is flagged "do not use"
    bool northbound = false;            // level 1b: the first line was scanned going north
};

// Why a pass has no picture ("no picture for this kind of file", or the check that failed);
// empty when it has one: level-1b records, HRPT frames with their sync and .l1f lines whose
// layout the content confirms.
std::string WhyNoQuickLook(const PassDescription& pass);

// Decodes `channel` (1 to 5) of the pass at `columns` pixels across and `rows` rows, taking the
// nearest pixel and line for each. Reads one line record at a time, never the whole file.
// `keepGoing` is asked between lines; when it returns false the picture so far is returned with
// `rows` cut to what was decoded. The caller checked WhyNoQuickLook. Throws FileError.
QuickLookPicture DecodeQuickLook(const PassDescription& pass, int channel, int columns, int rows,
                                 const std::function<bool()>& keepGoing = {});

// Grey levels for the samples, stretched from the 2nd to the 98th percentile of the rows not
// flagged "do not use"; flagged rows are black.
std::vector<std::uint8_t> StretchToGrey(const QuickLookPicture& picture);

} // namespace orbanex
