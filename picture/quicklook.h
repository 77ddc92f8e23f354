#pragma once

#include "orbit/avhrr.h"
#include "places/passplaces.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbanex {

// The geometry of every picture of a pass, rows counted from 0 at the first line: row r of
// `rows` shows line 1 + r * lineCount / rows, and line n lies in row (n - 1) * rows / lineCount.
// A line past the last (the end of a range that keeps the last line) lies in the last row.
std::int32_t LineOfRow(std::int64_t row, std::int32_t lineCount, std::int64_t rows);
std::int64_t RowOfLine(std::int64_t line, std::int32_t lineCount, std::int64_t rows);
// Rows of a picture `columns` wide whose lines are scaled as its pixels are: at least 1.
std::int64_t RowsForColumns(std::int32_t lineCount, int columns);

// The channel a picture shows, 1 to 5, or the day's false colour: channels 1, 2 and 4 as red,
// green and blue, as receiving stations show a pass.
constexpr int kFalseColour = 0;
std::vector<int> ChannelsOf(int channel);

// What a row of a picture holds: the line's samples, a line flagged "do not use", another line
// judged bad (noise, see CleanPartOf), or fill (a line of zeros, written where the receiver had
// nothing).
enum class RowState : std::uint8_t { Good, DoNotUse, Bad, Fill };

// A picture of a pass: rows in time order, each the 10-bit samples of one line at evenly spread
// pixels, in one channel or, in false colour, three.
struct QuickLookPicture {
    int columns = 0;
    int rows = 0;
    int channels = 1;                   // samples to a pixel
    std::vector<std::uint16_t> samples; // rows x columns x channels
    std::vector<std::int32_t> lines;    // the line of each row
    std::vector<RowState> states;       // of each row
    bool northbound = false;            // the first line was scanned going north
};

// The colours a picture is drawn in: a row flagged "do not use" is tinted red, another bad line
// violet, fill is slate, a time gap is a cyan line where it falls, and the range's start and end
// are a green and an orange line.
constexpr std::uint8_t kFillColour[3] = {40, 44, 60};
constexpr std::uint8_t kGapColour[3] = {0, 200, 255};
constexpr std::uint8_t kStartColour[3] = {40, 220, 40};
constexpr std::uint8_t kEndColour[3] = {255, 120, 0};
// Over a picture the coasts are drawn yellow, edged a pixel either side in near black so that they
// stand out on bright land, cloud and snow as on the sea; the lines of latitude and longitude
// pale blue.
constexpr std::uint8_t kCoastColour[3] = {255, 220, 0};
constexpr std::uint8_t kCoastEdgeColour[3] = {30, 24, 0};
constexpr std::uint8_t kGridColour[3] = {150, 190, 255};
// The region chosen in the window is outlined in magenta.
constexpr std::uint8_t kRegionColour[3] = {255, 60, 255};

// Why a pass has no picture ("no picture for this kind of file", or the check that failed);
// empty when it has one: level-1b records, HRPT frames with their sync and .l1f lines whose
// layout the content confirms.
std::string WhyNoQuickLook(const PassDescription& pass);

// Level-1b records known by their header, or HRPT frames whose first line begins with the sync:
// passes that can be drawn before their lines' times and flags are read, reading no more of the
// file than the picture shows. Throws FileError.
bool DrawableBeforeLineFacts(const PassDescription& pass);

// Decodes `channel` (1 to 5, or kFalseColour) of a pass one row at a time, `columns` pixels
// across and `rows` rows, taking the nearest pixel and line for each: for pictures of any size in
// little memory. The caller checked WhyNoQuickLook. Throws FileError.
class QuickLookDecoder {
public:
    QuickLookDecoder(const PassDescription& pass, int channel, int columns, std::int64_t rows);
    ~QuickLookDecoder();
    QuickLookDecoder(const QuickLookDecoder&) = delete;
    QuickLookDecoder& operator=(const QuickLookDecoder&) = delete;

    // The first line was scanned going north: level-1b records state it, the track of any
    // other pass shows it (and without one, it is taken as going south).
    bool Northbound() const;
    int Channels() const { return static_cast<int>(channels_.size()); }
    std::int32_t LineOf(std::int64_t row) const;
    // The samples of `row`, columns x Channels() of them; valid until the next call.
    const std::vector<std::uint16_t>& Row(std::int64_t row);
    // What the row decoded last holds, by the pass's flags and its samples.
    RowState State(std::int64_t row) const;

private:
    class EarthView;

    const PassDescription& pass_;
    std::vector<int> channels_;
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

// Samples of one channel mapped to levels 0 to 255, between the 2nd and the 98th percentile of
// that channel's samples in the picture's good rows (flagged lines and fill left out, so that they
// cannot pull the stretch).
struct GreyStretch {
    int low = 0;
    int high = 1;

    std::uint8_t Grey(std::uint16_t sample) const;
};
std::vector<GreyStretch> StretchOf(const QuickLookPicture& picture);

// A row of `columns` pixels in RGB from its samples (columns x stretches.size() of them): grey, or
// the three channels of false colour; tinted red for a flagged row, slate for fill.
void ColourRow(const std::uint16_t* samples, int columns, RowState state,
               const std::vector<GreyStretch>& stretches, std::uint8_t* rgb);

// RGB pixels in one colour, and RGB pixels (a row, or a whole picture) turned half a circle: the
// last pixel first.
void PaintPixels(std::uint8_t* rgb, std::size_t pixels, const std::uint8_t (&colour)[3]);
void TurnHalfCircle(std::vector<std::uint8_t>& rgb);

// The picture in RGB, stretched by its own samples.
std::vector<std::uint8_t> ColourPicture(const QuickLookPicture& picture);

} // namespace orbanex
