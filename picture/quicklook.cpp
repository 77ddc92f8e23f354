/*
 * Decodes a reduced picture of a pass by sampling lines and pixels from its file, then colours it
 * as RGB bytes. DecodeQuickLook drives a QuickLookDecoder, whose EarthView keeps the file open and
 * unpacks one line at a time into a reused buffer. For each row it calls Row and then State, in
 * that order, because State judges the samples Row left behind. ColourPicture takes the finished
 * picture, gets one stretch per channel from StretchOf and paints the rows with ColourRow.
 * WhyNoQuickLook and DrawableBeforeLineFacts tell beforehand whether a pass can be drawn.
 */
#include "quicklook.h"

#include "fileio/filehandle.h"
#include "passfile/bytefields.h"
#include "passfile/filekind.h"
#include "passfile/hrptframe.h"
#include "passfile/level1brecord.h"
#include "passfile/smisline.h"

#include <algorithm>
#include <array>

namespace orbanex {

namespace {

// 10240 samples of 10 bits, and two bytes for reading the last one as 24 bits.
constexpr std::int64_t kPackedEarthViewBytes = kScanSamples * kChannels * 10 / 8 + 2;

} // namespace

// Hides two packings behind Sample: level-1b records hold three 10-bit samples in each 32-bit
// word, the other kinds one unbroken stream of 10-bit words. ReadLine must come before Sample,
// which reads whatever line is in the buffer.
class QuickLookDecoder::EarthView {
public:
    explicit EarthView(const PassDescription& pass)
        : file_(FileHandle::OpenForReading(pass.Path()))
        , layout_(pass.layout)
        , level1b_(HasLevel1bRecords(pass.kind))
    {
        if (level1b_) {
            at_ = level1b::kEarthViewAt;
            length_ = level1b::kEarthViewBytes;
        } else {
            at_ = pass.kind == FileKind::Smis ? smis::kEarthViewByte : hrpt::kEarthViewByte;
            firstBit_ = pass.kind == FileKind::Smis ? 0 : hrpt::kEarthViewBit;
            // The two spare bytes are read only if the record has them, so a read does not run
            // past its end. A 13798-byte SMIS line leaves 13798 - 998 = 12800 bytes, not 12802.
            length_ = std::min(kPackedEarthViewBytes, layout_.recordSize - at_);
        }
        // Sized for the spare bytes even when they are not read; they then stay zero, and
        // unpacking the last sample stays inside the buffer.
        buffer_.assign(static_cast<std::size_t>(std::max(length_, kPackedEarthViewBytes)), '\0');
    }

    void ReadLine(std::int32_t line)
    {
        file_.ReadExactlyAt(buffer_.data(), static_cast<std::size_t>(length_),
                            layout_.LineOffset(line) + at_);
    }

    std::uint32_t Sample(int pixel, int channel) const
    {
        const auto slot = static_cast<std::size_t>(pixel * kChannels + channel);
        // Slot 4 is in word 4 / 3 = 1 at place 4 % 3 = 1, so the shift is 20 - 10 = 10 and the
        // mask keeps the middle ten bits. Pixel and channel both count from 0 here.
        if (level1b_)
            return U32BE(buffer_, 4 * (slot / 3)) >> (20 - 10 * (slot % 3)) & 0x3ff;
        return Word10At(buffer_, firstBit_ + 10 * slot);
    }

    bool FirstLineNorthbound()
    {
        if (!level1b_)
            return false;
        // A buffer of its own, so the line held for Sample is not disturbed.
        std::string bitField(2, '\0');
        file_.ReadExactlyAt(bitField.data(), bitField.size(),
                            layout_.LineOffset(1) + level1b::kBitFieldAt);
        return (U16BE(bitField, 0) & level1b::kSouthbound) == 0;
    }

private:
    FileHandle file_;
    // Only a reference: the pass must outlive this object.
    const PassLayout& layout_;
    bool level1b_;
    std::int64_t at_ = 0;
    std::int64_t length_ = 0;
    std::size_t firstBit_ = 0;
    std::string buffer_;
};

std::int32_t LineOfRow(std::int64_t row, std::int32_t lineCount, std::int64_t rows)
{
    return static_cast<std::int32_t>(1 + row * lineCount / rows);
}

std::int64_t RowOfLine(std::int64_t line, std::int32_t lineCount, std::int64_t rows)
{
    return std::clamp<std::int64_t>((line - 1) * rows / lineCount, 0, rows - 1);
}

std::int64_t RowsForColumns(std::int32_t lineCount, int columns)
{
    // Scales the height like the width: 4096 lines at 512 columns, a quarter of 2048, give 1024
    // rows. A very short pass still gets one.
    return std::max<std::int64_t>(1, std::int64_t{lineCount} * columns / kScanSamples);
}

// An empty string means the pass can be drawn. Level-1b records pass on their data set name or on
// known line times; the other kinds need the times.
std::string WhyNoQuickLook(const PassDescription& pass)
{
    if (pass.layout.lineCount < 1)
        return "no picture: the file holds no line";
    if (HasLevel1bRecords(pass.kind)) {
        if (pass.layout.level1b || pass.times.Known())
            return {};
        return "no picture: neither a level-1b data set name nor plausible line times say that "
               "these records are level-1b scan lines";
    }
    if (pass.times.Known())
        return {};
    if (pass.kind == FileKind::Eumetcast)
        return "no picture: the records are not HRPT frames with a sync and a time code that "
               "check out";
    return "no picture: the layout of this .l1f file is not confirmed by its content (main header "
           "code and line times)";
}

std::vector<int> ChannelsOf(int channel)
{
    // The order is that of red, green and blue in ColourRow.
    if (channel == kFalseColour)
        return {1, 2, 4};
    return {std::clamp(channel, 1, kChannels)};
}

// Decides without looking at the line times, so it answers false for a pass that only its times
// could confirm, SMIS files among them.
bool DrawableBeforeLineFacts(const PassDescription& pass)
{
    if (pass.layout.lineCount < 1)
        return false;
    if (HasLevel1bRecords(pass.kind))
        return pass.layout.level1b;
    if (pass.kind != FileKind::Eumetcast)
        return false;
    // Frames from the first record on were recognised as such by their sync.
    if (pass.layout.headerRecords == 0)
        return true;
    // With header records in front, the first line itself has to show the sync.
    const FileHandle file = FileHandle::OpenForReading(pass.Path());
    std::string start(8, '\0');
    file.ReadExactlyAt(start.data(), start.size(), pass.layout.LineOffset(1));
    return BeginsWithFrameSync(start);
}

QuickLookDecoder::QuickLookDecoder(const PassDescription& pass, int channel, int columns,
                                   std::int64_t rows)
    : pass_(pass)
    , channels_(ChannelsOf(channel))
    , rows_(std::max<std::int64_t>(rows, 1))
    , earthView_(std::make_unique<EarthView>(pass))
    , pixels_(static_cast<std::size_t>(std::max(columns, 1)))
{
    // Picks pixels at even steps without averaging: 512 columns take pixels 0, 4, 8 and so on to
    // 2044.
    for (std::size_t column = 0; column < pixels_.size(); ++column)
        pixels_[column] = static_cast<int>(column * kScanSamples / pixels_.size());
    samples_.reserve(pixels_.size() * channels_.size());
}

// Defined here because destroying the unique_ptr needs the complete EarthView.
QuickLookDecoder::~QuickLookDecoder() = default;

bool QuickLookDecoder::Northbound() const
{
    // Level-1b records state the way the pass went; the track of any other pass shows it.
    if (!HasLevel1bRecords(pass_.kind))
        return PlacesOf(pass_).track && PlacesOf(pass_).track->northbound;
    return earthView_->FirstLineNorthbound();
}

std::int32_t QuickLookDecoder::LineOf(std::int64_t row) const
{
    return LineOfRow(row, pass_.layout.lineCount, rows_);
}

// The samples lie pixel by pixel, each pixel's channels together. The returned reference is to a
// member that the next call overwrites, so copy what must be kept.
const std::vector<std::uint16_t>& QuickLookDecoder::Row(std::int64_t row)
{
    earthView_->ReadLine(LineOf(row));
    samples_.clear();
    for (const int pixel : pixels_)
        for (const int channel : channels_)
            samples_.push_back(static_cast<std::uint16_t>(earthView_->Sample(pixel, channel - 1)));
    return samples_;
}

// Call it right after Row for the same row. The line lists go before the samples, and do-not-use
// before bad; both lists must be in ascending order for the binary search.
RowState QuickLookDecoder::State(std::int64_t row) const
{
    const std::int32_t line = LineOf(row);
    if (std::binary_search(pass_.doNotUse.begin(), pass_.doNotUse.end(), line))
        return RowState::DoNotUse;
    if (std::binary_search(pass_.badLines.begin(), pass_.badLines.end(), line))
        return RowState::Bad;
    // Looks only at the pixels and channels sampled, not at the whole line.
    const bool empty = std::all_of(samples_.begin(), samples_.end(),
                                   [](std::uint16_t sample) { return sample == 0; });
    return empty ? RowState::Fill : RowState::Good;
}

QuickLookPicture DecodeQuickLook(const PassDescription& pass, int channel, int columns, int rows,
                                 const std::function<bool()>& keepGoing)
{
    QuickLookPicture picture;
    picture.columns = std::clamp(columns, 1, kScanSamples);
    // Needs a pass with at least one line, since the clamp's upper bound may not be below 1.
    picture.rows = std::clamp(rows, 1, pass.layout.lineCount);
    QuickLookDecoder decoder(pass, channel, picture.columns, picture.rows);
    picture.channels = decoder.Channels();
    picture.northbound = decoder.Northbound();
    picture.samples.reserve(static_cast<std::size_t>(picture.rows) *
                            static_cast<std::size_t>(picture.columns * picture.channels));
    for (int row = 0; row < picture.rows; ++row) {
        if (keepGoing && !keepGoing()) {
            // When stopped early, the height shrinks to the rows finished, so it still matches the
            // samples, lines and states.
            picture.rows = row;
            break;
        }
        const std::vector<std::uint16_t>& samples = decoder.Row(row);
        picture.samples.insert(picture.samples.end(), samples.begin(), samples.end());
        picture.lines.push_back(decoder.LineOf(row));
        picture.states.push_back(decoder.State(row));
    }
    return picture;
}

std::uint8_t GreyStretch::Grey(std::uint16_t sample) const
{
    // With low 100 and high 300, sample 200 gives 100 * 255 / 200 = 127. Samples outside the two
    // clamp to black or white. high must be above low, or this divides by zero.
    return static_cast<std::uint8_t>(std::clamp((sample - low) * 255 / (high - low), 0, 255));
}

std::vector<GreyStretch> StretchOf(const QuickLookPicture& picture)
{
    const auto channels = static_cast<std::size_t>(picture.channels);
    const std::size_t rowSize = static_cast<std::size_t>(picture.columns) * channels;
    std::vector<GreyStretch> stretches;
    for (std::size_t channel = 0; channel < channels; ++channel) {
        std::array<std::int64_t, 1024> histogram{};
        std::int64_t counted = 0;
        for (std::size_t row = 0; row < static_cast<std::size_t>(picture.rows); ++row) {
            // Fill and flagged rows would drag the percentiles away from the real scene.
            if (picture.states[row] != RowState::Good)
                continue;
            for (std::size_t at = row * rowSize + channel; at < (row + 1) * rowSize; at += channels)
                ++histogram[picture.samples[at]];
            counted += picture.columns;
        }
        const auto percentile = [&](std::int64_t percent) {
            const std::int64_t wanted = counted * percent / 100;
            std::int64_t seen = 0;
            for (std::size_t value = 0; value < histogram.size(); ++value) {
                seen += histogram[value];
                // The first value with more than the wanted count at or below it: of 1000 samples,
                // 2 percent is the 21st smallest. With no good row nothing exceeds 0, and the top
                // value 1023 comes back.
                if (seen > wanted)
                    return static_cast<int>(value);
            }
            return 1023;
        };
        const int low = percentile(2);
        // At least one step apart, even for a picture of a single value, as Grey divides by the
        // difference.
        stretches.push_back({low, std::max(percentile(98), low + 1)});
    }
    return stretches;
}

void ColourRow(const std::uint16_t* samples, int columns, RowState state,
               const std::vector<GreyStretch>& stretches, std::uint8_t* rgb)
{
    const std::size_t channels = stretches.size();
    for (int column = 0; column < columns; ++column, rgb += 3) {
        if (state == RowState::Fill) {
            std::copy_n(kFillColour, 3, rgb);
            continue;
        }
        const std::uint16_t* pixel = samples + static_cast<std::size_t>(column) * channels;
        // With three channels each colour has its own stretch; otherwise the first channel fills
        // all three and the pixel is grey.
        for (std::size_t part = 0; part < 3; ++part)
            rgb[part] = stretches[channels == 3 ? part : 0].Grey(pixel[channels == 3 ? part : 0]);
        if (state == RowState::DoNotUse) {
            // The tint keeps the scene visible and fits a byte: 255 becomes 96 + 159 = 255 in red
            // and 85 in green and blue.
            rgb[0] = static_cast<std::uint8_t>(96 + rgb[0] * 5 / 8);
            rgb[1] = static_cast<std::uint8_t>(rgb[1] / 3);
            rgb[2] = static_cast<std::uint8_t>(rgb[2] / 3);
        } else if (state == RowState::Bad) {
            rgb[0] = static_cast<std::uint8_t>(64 + rgb[0] * 5 / 8);
            rgb[1] = static_cast<std::uint8_t>(rgb[1] / 3);
            rgb[2] = static_cast<std::uint8_t>(96 + rgb[2] * 5 / 8);
        }
    }
}

void PaintPixels(std::uint8_t* rgb, std::size_t pixels, const std::uint8_t (&colour)[3])
{
    for (std::size_t pixel = 0; pixel < pixels; ++pixel, rgb += 3)
        std::copy_n(colour, 3, rgb);
}

void TurnHalfCircle(std::vector<std::uint8_t>& rgb)
{
    // Reversing the whole buffer swaps both row and column order, so the picture's width is not
    // needed.
    std::reverse(rgb.begin(), rgb.end());
    // Reversed bytes put each pixel's blue first: its own order back.
    for (std::size_t at = 0; at + 2 < rgb.size(); at += 3)
        std::swap(rgb[at], rgb[at + 2]);
}

std::vector<std::uint8_t> ColourPicture(const QuickLookPicture& picture)
{
    // Taken over the whole picture before any row is painted, so that all rows share one scale.
    const std::vector<GreyStretch> stretches = StretchOf(picture);
    const std::size_t rowSize =
        static_cast<std::size_t>(picture.columns) * static_cast<std::size_t>(picture.channels);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(picture.rows) *
                                  static_cast<std::size_t>(picture.columns) * 3);
    for (std::size_t row = 0; row < static_cast<std::size_t>(picture.rows); ++row)
        ColourRow(picture.samples.data() + row * rowSize, picture.columns, picture.states[row],
                  stretches, rgb.data() + row * static_cast<std::size_t>(picture.columns) * 3);
    return rgb;
}

} // namespace orbanex
