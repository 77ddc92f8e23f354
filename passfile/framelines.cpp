/*
 * Judges the lines of a pass stored as HRPT frames. One pass over the records collects each
 * frame's time code, count and spacecraft address; the marks in `bad` then grow step by step, from
 * missing sync to foreign address to broken count. The times are worked out between the last two
 * steps, because the count check needs their gaps.
 */
#include "bytefields.h"
#include "cleanpart.h"
#include "hrptframe.h"
#include "linefactreaders.h"
#include "linerecords.h"

#include <algorithm>
#include <array>

namespace orbanex {

namespace {

// The spacecraft address in bits 4-7 of a frame's ID word.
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

} // namespace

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
        // Stopping here leaves the times, spacecraft and bad lines of `pass` as they were, and
        // `judged` unset by this call.
        if (keepGoing && !keepGoing())
            return;
        const std::string& frame = reader.Prefix(line, kLinePrefix);
        const auto at = static_cast<std::size_t>(line - 1);
        std::int64_t code = kNoTime;
        if (BeginsWithFrameSync(frame)) {
            code = TimeCodeAt(frame, hrpt::kTimeCodeBit);
            const std::uint32_t id = Word10At(frame, hrpt::kIdBit);
            // An ID word of 360 gives number 360 >> 7 & 3 = 2 and address 360 >> 3 & 15 = 13,
            // NOAA-18.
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
    // With no synced frame at all, `own` is 0, which has no name; on a tie the lowest address
    // wins.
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

} // namespace orbanex
