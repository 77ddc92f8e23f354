/*
 * Works out the bytes that must differ between a plain copy of some of a pass's lines and a
 * level-1b file describing just those lines. HeaderUpdateFor first refuses what it cannot
 * describe, then reads the headers from the source, edits them in memory and returns them as
 * patches, followed by one patch a line for its number. The source is only read; CropFile writes
 * the patches over the finished copy, so their offsets are those of the crop.
 */
#include "headerupdate.h"

#include "fileio/filehandle.h"
#include "passfile/bytefields.h"
#include "passfile/level1brecord.h"
#include "passfile/utctime.h"

#include <cstdio>

namespace orbanex {

namespace {

// Pads with zeros to at least `width`, so 7 in width 3 is "007". A longer value is not cut, so
// callers replacing a fixed field must see that it fits.
std::string Digits(std::int64_t value, int width)
{
    char text[24];
    std::snprintf(text, sizeof text, "%0*lld", width, static_cast<long long>(value));
    return text;
}

bool AllDigits(const std::string& bytes, std::size_t at, std::size_t count)
{
    for (std::size_t i = at; i < at + count; ++i)
        if (bytes[i] < '0' || bytes[i] > '9')
            return false;
    return true;
}

// "…Dyyddd.Shhmm.Ehhmm…" inside a data set name at `at`, where the name has that form.
void RenameDataSet(std::string& bytes, std::size_t at, std::int64_t first, std::int64_t last)
{
    // Offsets count from the start of the name: in "NSS.HRPT.NN.D05123.S1234.E1245" the D is at
    // 12, the S at 19 and the E at 25. Every replacement below has the length of what it replaces,
    // so nothing after it moves.
    const bool named = bytes[at + 12] == 'D' && AllDigits(bytes, at + 13, 5) &&
                       bytes[at + 19] == 'S' && AllDigits(bytes, at + 20, 4) &&
                       bytes[at + 25] == 'E' && AllDigits(bytes, at + 26, 4);
    if (!named)
        return;
    const DayOfYearTime start = DayOfYearOf(first);
    // Seconds are dropped, not rounded: 45,296,000 ms (12:34:56) gives "1234".
    const auto hhmm = [](std::int64_t ms) {
        return Digits(ms / 3'600'000, 2) + Digits(ms / 60'000 % 60, 2);
    };
    bytes.replace(at + 13, 5, Digits(start.year % 100, 2) + Digits(start.dayOfYear, 3));
    bytes.replace(at + 20, 4, hhmm(start.msOfDay));
    bytes.replace(at + 26, 4, hhmm(DayOfYearOf(last).msOfDay));
}

// Fills twelve bytes from `at`: four for the day count, two for the year, two for the day of the
// year and four for the milliseconds of the day, all big-endian.
void PutTime(std::string& bytes, std::size_t at, std::int64_t time)
{
    const DayOfYearTime parts = DayOfYearOf(time);
    PutU32BE(bytes, at, static_cast<std::uint32_t>(DaysSince1950(time)));
    PutU16BE(bytes, at + 4, static_cast<std::uint32_t>(parts.year));
    PutU16BE(bytes, at + 6, static_cast<std::uint32_t>(parts.dayOfYear));
    PutU32BE(bytes, at + 8, static_cast<std::uint32_t>(parts.msOfDay));
}

// The record count keeps its width and its convention: whether it counted the header records
// too is seen from what it said of the whole file.
void RecountArchive(std::string& archive, const PassLayout& layout, std::int64_t kept)
{
    const std::string field =
        archive.substr(level1b::kArchiveRecordCountAt, level1b::kArchiveRecordCountWidth);
    const auto first = field.find_first_not_of(' ');
    const auto last = field.find_last_not_of(' ');
    // A blank field, or one with anything but digits between its outer spaces, is left alone; the
    // check also keeps stoll from failing on text.
    if (first == std::string::npos || !AllDigits(field, first, last - first + 1))
        return;
    const std::int64_t stated = std::stoll(field.substr(first, last - first + 1));
    // With 5000 lines and one header record, a stated 5001 included the header, so 800 kept lines
    // become 801; a stated 5000 becomes 800.
    const std::int64_t count =
        stated == layout.lineCount + layout.headerRecords ? kept + layout.headerRecords : kept;
    std::string text = std::to_string(count);
    if (text.size() > level1b::kArchiveRecordCountWidth)
        return;
    const std::size_t pad = level1b::kArchiveRecordCountWidth - text.size();
    // Follows the old field's look: a leading zero means zero padding, digits at the left with
    // spaces after them stay at the left, and the rest is set to the right.
    if (field[0] == '0')
        text = std::string(pad, '0') + text;
    else if (first == 0 && last + 1 < level1b::kArchiveRecordCountWidth)
        text += std::string(pad, ' ');
    else
        text = std::string(pad, ' ') + text;
    archive.replace(level1b::kArchiveRecordCountAt, level1b::kArchiveRecordCountWidth, text);
}

void UpdateArchiveHeader(std::string& archive, const PassLayout& layout, std::int64_t kept,
                         std::int64_t first, std::int64_t last)
{
    RenameDataSet(archive, level1b::kArchiveDataSetNameAt, first, last);
    if (archive[level1b::kArchiveSelectAt] == 'T')
        archive[level1b::kArchiveSelectAt] = 'S';
    if (AllDigits(archive, level1b::kArchiveStartHourAt, 2) &&
        AllDigits(archive, level1b::kArchiveStartMinuteAt, 2) &&
        AllDigits(archive, level1b::kArchiveMinutesAt, 3)) {
        // Counts every clock minute touched, both ends included: 23:50:30 to 00:04:10 the next day
        // is 15 minutes. A count of four digits would widen the field and shift the header, so it
        // is not written.
        const std::int64_t startMinute = first / 60'000;
        const std::int64_t minutes = last / 60'000 - startMinute + 1;
        archive.replace(level1b::kArchiveStartHourAt, 2, Digits(startMinute / 60 % 24, 2));
        archive.replace(level1b::kArchiveStartMinuteAt, 2, Digits(startMinute % 60, 2));
        if (minutes < 1000)
            archive.replace(level1b::kArchiveMinutesAt, 3, Digits(minutes, 3));
    }
    RecountArchive(archive, layout, kept);
}

// The header is big-endian when its start reads as a year and a day in that order.
bool IsBigEndian(const std::string& header)
{
    // Bytes in the other order fall outside the range: 1998 is 0x07CE, which swapped reads as
    // 52,743.
    const std::uint32_t year = U16BE(header, level1b::kStartAt + 4);
    const std::uint32_t day = U16BE(header, level1b::kStartAt + 6);
    return year >= 1978 && year <= 2100 && day >= 1 && day <= 366;
}

} // namespace

std::vector<BytePatch> HeaderUpdateFor(const PassDescription& pass, std::int32_t start,
                                       std::int32_t end)
{
    const PassLayout& layout = pass.layout;
    if (!layout.level1b)
        throw HeaderNotUpdatable("its header is not that of a level-1b data set");
    if (end <= start)
        throw HeaderNotUpdatable("no line is kept");
    const std::int64_t kept = end - start;
    // The header's count is a two-byte field, so 65,535 lines are the most it can state.
    if (kept > 0xffff)
        throw HeaderNotUpdatable("a level-1b header cannot count " + std::to_string(kept) +
                                 " lines");
    const std::int64_t first = pass.times.Of(start);
    const std::int64_t last = pass.times.Of(end - 1);
    if (first == kNoTime || last == kNoTime)
        throw HeaderNotUpdatable("the times of its first and last kept lines are not known");

    FileHandle file = FileHandle::OpenForReading(pass.Path());
    const auto archiveBytes = static_cast<std::size_t>(layout.archiveHeaderBytes);
    std::string archive(archiveBytes, '\0');
    file.ReadExactlyAt(archive.data(), archive.size(), 0);
    // Reads no further than the end of the count field; the header's later bytes stay as the crop
    // copied them.
    std::string header(level1b::kDataRecordCountAt + 2, '\0');
    file.ReadExactlyAt(header.data(), header.size(), layout.archiveHeaderBytes);
    if (!IsBigEndian(header))
        throw HeaderNotUpdatable("the byte order of its level-1b header cannot be established");

    // The byte order has to be settled before this point, since PutTime overwrites the very year
    // and day it is judged by.
    PutU16BE(header, level1b::kDataRecordCountAt, static_cast<std::uint32_t>(kept));
    PutTime(header, level1b::kStartAt, first);
    PutTime(header, level1b::kEndAt, last);
    RenameDataSet(header, level1b::kDataSetNameAt, first, last);
    std::vector<BytePatch> patches;
    if (archiveBytes > 0) {
        UpdateArchiveHeader(archive, layout, kept, first, last);
        patches.push_back({0, archive});
    }
    patches.push_back({layout.archiveHeaderBytes, header});

    // Scan-line numbers from 1, as a reader expects of a file that starts with the crop's first
    // line.
    std::string number(2, '\0');
    std::uint32_t firstNumber = 0;
    for (std::int64_t line = start; line < end; ++line) {
        file.ReadExactlyAt(number.data(), number.size(), layout.LineOffset(line));
        if (line == start)
            firstNumber = U16BE(number, 0);
        // Counts from the first kept line's number, so 7, 8, 10 become 1, 2, 4. The mask carries
        // the count past the two-byte limit: 65,535 followed by 0 becomes 1, 2.
        PutU16BE(number, 0, (U16BE(number, 0) - firstNumber + 1) & 0xffff);
        // The number was read at the line's place in the source but goes to its place in the crop,
        // where line `start` directly follows the header.
        patches.push_back({layout.headerBytes + (line - start) * layout.recordSize, number});
    }
    file.Close();
    return patches;
}

} // namespace orbanex
