/*
 * Hands out raw line records from a chunk of the file held in memory, and turns day-of-year stamps
 * into UTC milliseconds. Stamps without a year take two steps: TimeCodeAt packs day and
 * millisecond into one number, and TimesOfCodes later dates the whole list from a reference such
 * as YearReference gives. An unusable code stays in the list as kNoTime, so positions keep
 * matching lines.
 */
#include "linerecords.h"

#include "bytefields.h"
#include "utctime.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace orbanex {

namespace {

constexpr std::int64_t kFirstYear = 1978;

// An HRPT frame has a day of the year but no year: the year is the one that puts the frame
// nearest to a known date, so a pass over New Year keeps its order.
std::optional<std::int64_t> NearestTime(std::int64_t near, std::int64_t dayOfYear, std::int64_t ms,
                                        std::int64_t lastYear)
{
    const std::int64_t year = DayOfYearOf(near).year;
    std::optional<std::int64_t> best;
    // With `near` on 1 January 2010, day 365 is taken as 31 December 2009, a day away, and not as
    // the end of 2010.
    for (const std::int64_t candidate : {year - 1, year, year + 1}) {
        const auto time = PlausibleTime(candidate, dayOfYear, ms, lastYear);
        if (time && (!best || std::llabs(*time - near) < std::llabs(*best - near)))
            best = time;
    }
    return best;
}

// Whether `next`, the time code of the line after `code`'s, follows it by one line period, as the
// codes of a steady stretch of the pass do (never across midnight, which needs no such care).
bool Follows(std::int64_t code, std::int64_t next)
{
    const std::int64_t step = next - code;
    return code != kNoTime && next != kNoTime && step >= 100 && step <= 250;
}

} // namespace

LineReader::LineReader(const FileHandle& file, const PassLayout& layout)
    : file_(file)
    , layout_(layout)
    , chunkLines_(std::max<std::int64_t>(1, kChunkBytes / layout.recordSize))
{
}

const char* LineReader::Record(std::int64_t line)
{
    // A miss reads a chunk that begins at the asked line, so going forward is cheap and stepping
    // back before it reads again. The returned pointer holds only until the next miss, which
    // refills the buffer.
    if (line < first_ || line >= first_ + held_) {
        first_ = line;
        held_ = std::min<std::int64_t>(chunkLines_, layout_.lineCount - line + 1);
        chunk_.resize(static_cast<std::size_t>(held_ * layout_.recordSize));
        file_.ReadExactlyAt(chunk_.data(), chunk_.size(), layout_.LineOffset(line));
    }
    return chunk_.data() + (line - first_) * layout_.recordSize;
}

// The reference is to one buffer that the next call overwrites. `size` must not exceed the record
// size, or the copy runs past the record.
const std::string& LineReader::Prefix(std::int64_t line, std::size_t size)
{
    prefix_.assign(Record(line), size);
    return prefix_;
}

std::int64_t ThisYear()
{
    const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
    return static_cast<int>(std::chrono::year_month_day(today).year());
}

std::optional<std::int64_t> PlausibleTime(std::int64_t year, std::int64_t dayOfYear,
                                          std::int64_t ms, std::int64_t lastYear)
{
    if (year < kFirstYear || year > lastYear)
        return std::nullopt;
    return UtcFromDayOfYear(year, dayOfYear, ms);
}

std::int64_t TimeCodeAt(const std::string& bytes, std::size_t bit)
{
    const std::int64_t day = Word10At(bytes, bit) >> 1;
    // Seven, ten and ten bits make the milliseconds: words 1, 2 and 3 give 1048576 + 2048 + 3 =
    // 1050627. Twenty-seven bits can hold more than a day, hence the check that follows.
    const std::int64_t ms = std::int64_t{Word10At(bytes, bit + 10) & 0x7f} << 20 |
                            std::int64_t{Word10At(bytes, bit + 20)} << 10 |
                            Word10At(bytes, bit + 30);
    return ms < kMsPerDay ? day * kMsPerDay + ms : kNoTime;
}

void TimesOfCodes(std::vector<std::int64_t>& codes, const std::vector<std::uint8_t>& bad,
                  std::int64_t reference, std::int64_t lastYear)
{
    // The first steady pair of good lines moves the reference onto the pass itself. Measured from
    // noon on 2 July 2010, a New Year pass would be torn apart at midnight, day 365 going to
    // December 2010 and day 1 to January 2010; measured from one of its own lines, both fall
    // together.
    std::int64_t near = reference;
    for (std::size_t line = 0; line + 1 < codes.size(); ++line) {
        if (!bad[line] && !bad[line + 1] && Follows(codes[line], codes[line + 1])) {
            if (const auto anchor = NearestTime(reference, codes[line] / kMsPerDay,
                                                codes[line] % kMsPerDay, lastYear))
                near = *anchor;
            break;
        }
    }
    for (std::int64_t& code : codes) {
        if (code == kNoTime)
            continue;
        code = NearestTime(near, code / kMsPerDay, code % kMsPerDay, lastYear).value_or(kNoTime);
    }
}

std::pair<std::int64_t, YearSource> YearReference(const FileHandle& file, const std::string& name)
{
    if (const auto date = DateInName(name))
        return std::pair{*date, YearSource::FileName};
    return std::pair{file.ModifiedMs(), YearSource::ModificationTime};
}

std::vector<std::int32_t> LinesMarked(const std::vector<std::uint8_t>& bad)
{
    std::vector<std::int32_t> lines;
    for (std::size_t at = 0; at < bad.size(); ++at)
        if (bad[at])
            lines.push_back(static_cast<std::int32_t>(at + 1));
    return lines;
}

} // namespace orbanex
