#pragma once

#include "fileio/filehandle.h"
#include "passlayout.h"
#include "passtimes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orbanex {

// What the readers of the three record layouts share: the lines read in order, the time a record
// gives, and the year of HRPT time codes, which give none.

// Enough of each line record for its time and quality: level-1b fields up to the scan line
// quality flags at 28, HRPT frames up to the end of their time code at byte 14.
constexpr std::size_t kLinePrefix = 32;

// Reads the lines in order, a megabyte of records at a time: reading only each record's first
// bytes would skip through the file too far for the system to read ahead, and on a cold cache
// a long pass would take twice as long as reading it whole.
class LineReader {
public:
    LineReader(const FileHandle& file, const PassLayout& layout);

    // Line `line` of the file, read in order from line 1: its record's bytes.
    const char* Record(std::int64_t line);

    // The first `size` bytes of line `line`.
    const std::string& Prefix(std::int64_t line, std::size_t size);

private:
    static constexpr std::int64_t kChunkBytes = 1 << 20;
    const FileHandle& file_;
    const PassLayout& layout_;
    const std::int64_t chunkLines_;
    std::string chunk_;
    std::int64_t first_ = 0;
    std::int64_t held_ = 0;
    std::string prefix_;
};

// The year now: no record's time lies after it.
std::int64_t ThisYear();

// The time a record's year, day of the year and milliseconds give; nothing for a year before the
// first AVHRR or after `lastYear`.
std::optional<std::int64_t> PlausibleTime(std::int64_t year, std::int64_t dayOfYear,
                                          std::int64_t ms, std::int64_t lastYear);

// An HRPT time code, the day of the year and the milliseconds of that day but no year, held as
// day * kMsPerDay + ms (kNoTime for milliseconds past the day): eight bytes a line, which become
// the line's time in place.
std::int64_t TimeCodeAt(const std::string& bytes, std::size_t bit);

// The lines' time codes become their times. The year is found once, for the first two good lines
// in a row whose codes agree, as the one that puts them nearest the reference; every other line
// then takes the year that puts it nearest them. So a pass over New Year runs on into the next
// year whatever the reference's distance, and noise cannot pick its year.
void TimesOfCodes(std::vector<std::int64_t>& codes, const std::vector<std::uint8_t>& bad,
                  std::int64_t reference, std::int64_t lastYear);

// A date to take the year from, for records that carry none: one in the file's name, else the
// time the file was last written.
std::pair<std::int64_t, YearSource> YearReference(const FileHandle& file, const std::string& name);

// The lines marked in `bad` (from line 1), in order.
std::vector<std::int32_t> LinesMarked(const std::vector<std::uint8_t>& bad);

} // namespace orbanex
