#include "bytefields.h"
#include "earthlocation.h"
#include "level1btrack.h"
#include "linefactreaders.h"
#include "linerecords.h"

namespace orbanex {

namespace {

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
                      const std::function<bool()>& keepGoing, const Region* region)
{
    const std::int64_t lastYear = ThisYear();
    const PassLayout& layout = pass.layout;
    LineReader reader(file, layout);
    std::vector<std::int64_t> decoded;
    decoded.reserve(static_cast<std::size_t>(layout.lineCount));
    std::vector<std::int32_t> flagged;
    std::vector<std::uint8_t> bad(static_cast<std::size_t>(layout.lineCount), 0);
    Level1bTrack track(layout.lineCount, region);
    for (std::int32_t line = 1; line <= layout.lineCount; ++line) {
        if (keepGoing && !keepGoing())
            return;
        const char* whole = reader.Record(line);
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
        track.Read(line, whole, decoded.back(), bad[static_cast<std::size_t>(line - 1)] != 0);
    }
    pass.times = CheckedTimes(std::move(decoded), YearSource::Records, bad);
    // Quality bits mean something only in a level-1b file.
    if (layout.level1b || pass.times.Known()) {
        pass.doNotUse = std::move(flagged);
        pass.judged = true;
        pass.badLines = LinesMarked(bad);
        pass.track = track.Track(file, layout, pass.times, bad);
    }
    if (layout.level1b) {
        std::string header(kSpacecraftIdAt + 2, '\0');
        file.ReadExactlyAt(header.data(), header.size(), layout.archiveHeaderBytes);
        pass.spacecraft = SpacecraftOfLevel1b(U16BE(header, kSpacecraftIdAt));
    }
}

} // namespace orbanex
