#pragma once

#include "passdescription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbanex {

// AVHRR scans 2048 pixels a line in five channels: 1 and 2 visible, 3A/3B, 4 and 5 thermal.
constexpr int kPixelsPerLine = 2048;
constexpr int kChannels = 5;

// The geometry of every picture of a pass, rows counted from 0 at the first line: row r of
// `rows` shows line 1 + r * lineCount / rows, and line n lies in row (n - 1) * rows / lineCount.
// A line past the last (the end of a range that keeps the last line) lies in the last row.
std::int32_t LineOfRow(std::int64_t row, std::int32_t lineCount, std::int64_t rows);
std::int64_t RowOfLine(std::int64_t line, std::int32_t lineCount, std::int64_t rows);
// Rows of a picture `columns` wide whose lines are scaled as its pixels are: at least 1.
std::int64_t RowsForColumns(std::int32_t lineCount, int columns);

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

// Decodes `channel` (1 to 5) of a pass one row at a time, `columns` pixels across and `rows` rows,
// taking the nearest pixel and line for each: for pictures of any size in little memory. The
// caller checked WhyNoQuickLook. Throws FileError.
class QuickLookDecoder {
public:
    QuickLookDecoder(const PassDescription& pass, int channel, int columns, std::int64_t rows);
    ~QuickLookDecoder();
    QuickLookDecoder(const QuickLookDecoder&) = delete;
    QuickLookDecoder& operator=(const QuickLookDecoder&) = delete;

    // Level 1b: the first line was scanned going north.
    bool Northbound() const;
    std::int32_t LineOf(std::int64_t row) const;
    bool DoNotUse(std::int64_t row) const;
    // The samples of `row`, `columns` of them; valid until the next call.
    const std::vector<std::uint16_t>& Row(std::int64_t row);

private:
    class EarthView;

    const PassDescription& pass_;
    int channel_;
    std::int64_t rows_;
    std::unique_ptr<EarthView> earthView_;
    std::vector<int> pixels_;
    std::vector<std::uint16_t> samples_;
};

// The whole picture at `columns` (1 to 2048) by `rows` (1 to the line count) from
// QuickLookDecoder. `keepGoing` is asked between lines; when it returns false the picture so far
// is returned with `rows` cut to what was decoded.
QuickLookPicture DecodeQuickLook(const PassDescription& pass, int channel, int columns, int rows,
                                 const std::function<bool()>& keepGoing = {});

// Samples mapped to grey levels, 0 to 255, between the 2nd and the 98th percentile of the samples
// of a picture's rows not flagged "do not use".
struct GreyStretch {
    int low = 0;
    int high = 1;

    std::uint8_t Grey(std::uint16_t sample) const;
};
GreyStretch StretchOf(const QuickLookPicture& picture);

// Grey levels for the samples of the picture, stretched by its own samples; flagged rows are
// black.
std::vector<std::uint8_t> StretchToGrey(const QuickLookPicture& picture);

} // namespace orbanex
