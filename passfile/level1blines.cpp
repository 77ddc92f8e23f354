#include "bytefields.h"
#include "level1brecord.h"
#include "linefactreaders.h"
#include "linerecords.h"

namespace orbanex {

namespace {

// Quality bits that make a line bad: do not use, time sequence error, data gap before it,
// insufficient calibration data, no earth location.
constexpr std::uint32_t kBadQuality = level1b::kDoNotUse | level1b::kTimeSequenceError |
                                      level1b::kDataGapBefore | level1b::kInsufficientCalibration |
                                      level1b::kNoEarthLocation;
// Scan line quality flags: the time problem code and the earth location problem code. The
// calibration problem code is left out: it marks lines whose pixels are sound.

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

} // namespace

void ReadLevel1bLines(const FileHandle& file, PassDescription& pass,
                      const std::function<bool()>& keepGoing, RecordReader* also)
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
        const char* whole = reader.Record(line);
        const std::string& record = reader.Prefix(line, kLinePrefix);
        const auto time =
            PlausibleTime(U16BE(record, level1b::kYearAt), U16BE(record, level1b::kDayOfYearAt),
                          U32BE(record, level1b::kMsOfDayAt), lastYear);
        decoded.push_back(time.value_or(kNoTime));
        const std::uint32_t quality = U32BE(record, level1b::kQualityAt);
        if (quality & level1b::kDoNotUse)
            flagged.push_back(line);
        bad[static_cast<std::size_t>(line - 1)] = (quality & kBadQuality) != 0 ||
                                                  record[level1b::kTimeProblemAt] != 0 ||
                                                  record[level1b::kEarthLocationProblemAt] != 0;
        if (also)
            also->Record(line, whole, decoded.back(), bad[static_cast<std::size_t>(line - 1)] != 0);
    }
    pass.times = CheckedTimes(std::move(decoded), YearSource::Records, bad);
    // Quality bits mean something only in a level-1b file.
    if (layout.level1b || pass.times.Known()) {
        pass.doNotUse = std::move(flagged);
        pass.judged = true;
        pass.badLines = LinesMarked(bad);
        if (also)
            also->Judged(file, pass, bad);
    }
    if (layout.level1b) {
        std::string header(level1b::kSpacecraftIdAt + 2, '\0');
        file.ReadExactlyAt(header.data(), header.size(), layout.archiveHeaderBytes);
        pass.spacecraft = SpacecraftOfLevel1b(U16BE(header, level1b::kSpacecraftIdAt));
    }
}

} // namespace orbanex
