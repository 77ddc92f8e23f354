#include "passdescription.h"

#include "bytefields.h"
#include "cleanpart.h"
#include "fileio/fileerror.h"
#include "fileio/folders.h"
#include "filekind.h"
#include "utctime.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <utility>

namespace orbanex {

namespace {

// Enough of each line record for its time and quality: level-1b fields up to the scan line
// quality flags at 28, HRPT frames up to the end of their time code at byte 14.
constexpr std::size_t kLinePrefix = 32;
// A .l1f line is a 68-byte line header, then the frame from word 7 on as one bit stream: the time
// code (words 9 to 12) 20 bits into it. Its main header begins with its size and the code 0x0212,
// little-endian.
constexpr std::size_t kSmisLineHeader = 68;
constexpr std::size_t kSmisPrefix = kSmisLineHeader + 8;
constexpr std::uint32_t kSmisCode = 0x0212;
constexpr std::size_t kQualityAt = 24;
constexpr std::uint32_t kDoNotUse = 1u << 31;
// Quality bits that make a line bad: do not use, time sequence error, data gap before it,
// insufficient calibration data, no earth location.
constexpr std::uint32_t kBadQuality = 0xF8000000u;
// Scan line quality flags: the time problem code and the earth location problem code. The
// calibration problem code is left out: it marks lines whose pixels are sound.
constexpr std::size_t kTimeProblemAt = 29;
constexpr std::size_t kEarthLocationProblemAt = 31;
constexpr std::size_t kSpacecraftIdAt = 72;
constexpr std::int64_t kFirstYear = 1978;

std::string SpacecraftOfLevel1b(std::uint32_t id)
{
    switch (id) {
    case 4:
        return "NOAA-15";
    case 2:
        return "NOAA-16";
    case 6:
        return "NOAA-17";
    case 7:
        return "NOAA-18";
    case 8:
        return "NOAA-19";
    case 12:
        return "MetOp-A";
    case 11:
        return "MetOp-B";
    case 13:
    case 14:
        return "MetOp-C";
    default:
        return {};
    }
}

// The spacecraft address in bits 4-7 of a frame's ID word (word 7, 60 bits in).
std::string SpacecraftOfAddress(std::uint32_t address)
{
    switch (address) {
    case 7:
        return "NOAA-15";
    case 3:
        return "NOAA-16";
    case 13:
        return "NOAA-18";
    case 15:
        return "NOAA-19";
    default:
        return {};
    }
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

// An HRPT frame has a day of the year but no year: the year is the one that puts the frame
// nearest to a known date, so a pass over New Year keeps its order.
std::optional<std::int64_t> NearestTime(std::int64_t near, std::int64_t dayOfYear, std::int64_t ms,
                                        std::int64_t lastYear)
{
    const std::int64_t year = DayOfYearOf(near).year;
    std::optional<std::int64_t> best;
    for (const std::int64_t candidate : {year - 1, year, year + 1}) {
        const auto time = PlausibleTime(candidate, dayOfYear, ms, lastYear);
        if (time && (!best || std::llabs(*time - near) < std::llabs(*best - near)))
            best = time;
    }
    return best;
}

// Reads the lines in order, a megabyte of records at a time: reading only each record's first
// bytes would skip through the file too far for the system to read ahead, and on a cold cache
// a long pass would take twice as long as reading it whole.
class LineReader {
public:
    LineReader(const FileHandle& file, const PassLayout& layout)
        : file_(file)
        , layout_(layout)
        , chunkLines_(std::max<std::int64_t>(1, kChunkBytes / layout.recordSize))
    {
    }

    // Line `line` of the file, read in order from line 1: its record's bytes.
    const char* Record(std::int64_t line)
    {
        if (line < first_ || line >= first_ + held_) {
            first_ = line;
            held_ = std::min<std::int64_t>(chunkLines_, layout_.lineCount - line + 1);
            chunk_.resize(static_cast<std::size_t>(held_ * layout_.recordSize));
            file_.ReadExactlyAt(chunk_.data(), chunk_.size(), layout_.LineOffset(line));
        }
        return chunk_.data() + (line - first_) * layout_.recordSize;
    }

    // The first `size` bytes of line `line`.
    const std::string& Prefix(std::int64_t line, std::size_t size)
    {
        prefix_.assign(Record(line), size);
        return prefix_;
    }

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

// An HRPT time code, the day of the year and the milliseconds of that day but no year, held as
// day * kMsPerDay + ms (kNoTime for milliseconds past the day): eight bytes a line, which become
// the line's time in place.
std::int64_t TimeCodeAt(const std::string& bytes, std::size_t bit)
{
    const std::int64_t day = Word10At(bytes, bit) >> 1;
    const std::int64_t ms = std::int64_t{Word10At(bytes, bit + 10) & 0x7f} << 20 |
                            std::int64_t{Word10At(bytes, bit + 20)} << 10 |
                            Word10At(bytes, bit + 30);
    return ms < kMsPerDay ? day * kMsPerDay + ms : kNoTime;
}

// Whether `next`, the time code of the line after `code`'s, follows it by one line period, as the
// codes of a steady stretch of the pass do (never across midnight, which needs no such care).
bool Follows(std::int64_t code, std::int64_t next)
{
    const std::int64_t step = next - code;
    return code != kNoTime && next != kNoTime && step >= 100 && step <= 250;
}

// The lines' time codes become their times. The year is found once, for the first two good lines
// in a row whose codes agree, as the one that puts them nearest the reference; every other line
// then takes the year that puts it nearest them. So a pass over New Year runs on into the next
// year whatever the reference's distance, and noise cannot pick its year.
void TimesOfCodes(std::vector<std::int64_t>& codes, const std::vector<std::uint8_t>& bad,
                  std::int64_t reference, std::int64_t lastYear)
{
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

// A date to take the year from, for records that carry none: one in the file's name, else the
// time the file was last written.
std::pair<std::int64_t, YearSource> YearReference(const FileHandle& file, const std::string& name)
{
    if (const auto date = DateInName(name))
        return std::pair{*date, YearSource::FileName};
    return std::pair{file.ModifiedMs(), YearSource::ModificationTime};
}

// The lines marked in `bad` (from line 1), in order.
std::vector<std::int32_t> LinesMarked(const std::vector<std::uint8_t>& bad)
{
    std::vector<std::int32_t> lines;
    for (std::size_t at = 0; at < bad.size(); ++at)
        if (bad[at])
            lines.push_back(static_cast<std::int32_t>(at + 1));
    return lines;
}

void ReadLevel1bLines(const FileHandle& file, PassDescription& pass,
                      const std::function<bool()>& keepGoing)
{
    const std::int64_t lastYear = ThisYear();
    const PassLayout& layout = pass.layout;
    LineReader reader(file, layout);
    std::vector<std::int64_t> decoded;
    decoded.reserve(static_cast<std::size_t>(layout.lineCount));
    std::vector<std::int32_t> flagged;
    std::vector<std::uint8_t> bad(static_cast<std::size_t>(layout.lineCount), 0);
    for (std::int32_t line = 1; line <= layout.lineCount; ++line) {
        if (keepGoing && !keepGoing())
            return;
        const std::string& record = reader.Prefix(line, kLinePrefix);
        const auto time =
            PlausibleTime(U16BE(record, 2), U16BE(record, 4), U32BE(record, 8), lastYear);
        decoded.push_back(time.value_or(kNoTime));
        const std::uint32_t quality = U32BE(record, kQualityAt);
        if (quality & kDoNotUse)
            flagged.push_back(line);
        bad[static_cast<std::size_t>(line - 1)] = (quality & kBadQuality) != 0 ||
                                                  record[kTimeProblemAt] != 0 ||
                                                  record[kEarthLocationProblemAt] != 0;
    }
    pass.times = CheckedTimes(std::move(decoded), YearSource::Records, bad);
    // Quality bits mean something only in a level-1b file.
    if (layout.level1b || pass.times.Known()) {
        pass.doNotUse = std::move(flagged);
        pass.judged = true;
        pass.badLines = LinesMarked(bad);
    }
    if (layout.level1b) {
        std::string header(kSpacecraftIdAt + 2, '\0');
        file.ReadExactlyAt(header.data(), header.size(), layout.archiveHeaderBytes);
        pass.spacecraft = SpacecraftOfLevel1b(U16BE(header, kSpacecraftIdAt));
    }
}

void ReadFrameLines(const FileHandle& file, PassDescription& pass,
                    const std::function<bool()>& keepGoing)
{
    const std::int64_t lastYear = ThisYear();
    const PassLayout& layout = pass.layout;
    const auto reference = YearReference(file, pass.name);
    LineReader reader(file, layout);
    std::vector<std::int64_t> codes;
    codes.reserve(static_cast<std::size_t>(layout.lineCount));
    const auto lines = static_cast<std::size_t>(layout.lineCount);
    std::vector<std::uint8_t> bad(lines, 0);
    std::vector<std::uint8_t> numbers(lines, 0);
    std::vector<std::uint8_t> addresses(lines, 0);
    std::array<std::int64_t, 16> addressCounts{};
    for (std::int32_t line = 1; line <= layout.lineCount; ++line) {
        if (keepGoing && !keepGoing())
            return;
        const std::string& frame = reader.Prefix(line, kLinePrefix);
        const auto at = static_cast<std::size_t>(line - 1);
        std::int64_t code = kNoTime;
        if (BeginsWithFrameSync(frame)) {
            code = TimeCodeAt(frame, 80);
            const std::uint32_t id = Word10At(frame, 60);
            numbers[at] = static_cast<std::uint8_t>(id >> 7 & 3);
            addresses[at] = static_cast<std::uint8_t>(id >> 3 & 0xf);
            ++addressCounts[addresses[at]];
        } else {
            bad[at] = 1;
        }
        codes.push_back(code);
    }
    // The pass's own spacecraft is the one most of its frames name; a frame naming another is
    // noise.
    const auto own = static_cast<std::uint8_t>(
        std::max_element(addressCounts.begin(), addressCounts.end()) - addressCounts.begin());
    for (std::size_t at = 0; at < lines; ++at)
        if (!bad[at] && addresses[at] != own)
            bad[at] = 1;
    TimesOfCodes(codes, bad, reference.first, lastYear);
    pass.times = CheckedTimes(std::move(codes), reference.second, bad);
    MarkLinesOutOfCount(numbers, pass.times, bad);
    pass.spacecraft = SpacecraftOfAddress(own);
    pass.judged = true;
    pass.badLines = LinesMarked(bad);
}

// Only a file that carries the main header's code is read for times; the checks on the times
// then tell whether the lines are laid out as expected.
void ReadSmisLines(const FileHandle& file, PassDescription& pass,
                   const std::function<bool()>& keepGoing)
{
    const std::int64_t lastYear = ThisYear();
    const PassLayout& layout = pass.layout;
    std::string mainHeader(4, '\0');
    file.ReadExactlyAt(mainHeader.data(), mainHeader.size(), 0);
    const auto code = static_cast<std::uint32_t>(static_cast<unsigned char>(mainHeader[2]) |
                                                 static_cast<unsigned char>(mainHeader[3]) << 8);
    const auto reference = YearReference(file, pass.name);
    if (code != kSmisCode)
        return;
    LineReader reader(file, layout);
    std::vector<std::int64_t> codes;
    codes.reserve(static_cast<std::size_t>(layout.lineCount));
    for (std::int32_t line = 1; line <= layout.lineCount; ++line) {
        if (keepGoing && !keepGoing())
            return;
        codes.push_back(TimeCodeAt(reader.Prefix(line, kSmisPrefix), kSmisLineHeader * 8 + 20));
    }
    std::vector<std::uint8_t> unjudged(codes.size(), 0);
    TimesOfCodes(codes, unjudged, reference.first, lastYear);
    pass.times = CheckedTimes(std::move(codes), reference.second, unjudged);
}

} // namespace

void ReadLineFacts(PassDescription& pass, const std::function<bool()>& keepGoing)
{
    if (pass.layout.lineCount < 1)
        return;
    FileHandle file = FileHandle::OpenForReading(pass.Path());
    if (HasLevel1bRecords(pass.kind))
        ReadLevel1bLines(file, pass, keepGoing);
    else if (pass.kind == FileKind::Eumetcast)
        ReadFrameLines(file, pass, keepGoing);
    else
        ReadSmisLines(file, pass, keepGoing);
    file.Close();
}

void CopyLineFacts(const PassDescription& read, PassDescription& pass)
{
    pass.times = read.times;
    pass.doNotUse = read.doNotUse;
    pass.spacecraft = read.spacecraft;
    pass.judged = read.judged;
    pass.badLines = read.badLines;
}

PassDescription DescribePass(const std::string& folder, const std::string& name, Depth depth)
{
    PassDescription pass;
    pass.folder = folder;
    FileHandle file = FileHandle::OpenForReading(folder + name);
    if (!file.IsRegular())
        throw NotARegularFile();
    pass.identity = file.Identity();
    pass.name = StoredNameOf(folder + name);
    pass.ext = ExtensionOf(pass.name);
    pass.kind = KindForExt(pass.ext);
    pass.layout = ReadLayout(file, pass.kind);
    file.Close();
    if (depth == Depth::Lines)
        ReadLineFacts(pass);
    return pass;
}

} // namespace orbanex
