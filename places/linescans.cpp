/*
 * Finds the scans of chosen lines in one of two ways. Where the pass's places hold the orbit that
 * placed it, an OrbitPlacer traces the lines again by that orbit; otherwise their tie points are
 * read from the level-1b records. Entry i of the result answers lines[i], and stays empty where no
 * scan is found.
 */
#include "linescans.h"

#include "fileio/filehandle.h"
#include "orbitplaces.h"
#include "passfile/filekind.h"

#include <algorithm>

namespace orbanex {

std::vector<std::optional<ScanPlaces>> ScansOfLines(const PassDescription& pass,
                                                    std::span<const std::int32_t> lines)
{
    std::vector<std::optional<ScanPlaces>> scans(lines.size());
    if (const auto& orbit = PlacesOf(pass).orbit) {
        const OrbitPlacer placer(pass, *orbit);
        for (std::size_t i = 0; i < lines.size(); ++i)
            scans[i] = placer.ScanOfLine(lines[i]);
        return scans;
    }
    // In a record shorter than kPlacesEnd the read below would run on into the next one, so such a
    // pass gets empty entries only.
    if (!HasLevel1bRecords(pass.kind) ||
        pass.layout.recordSize < static_cast<std::int64_t>(level1b::kPlacesEnd))
        return scans;
    const FileHandle file = FileHandle::OpenForReading(pass.Path());
    std::string record(level1b::kPlacesEnd, '\0');
    TiePoints ties;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line judged bad has no places to trust, whatever its flags say.
        if (lines[i] < 1 || lines[i] > pass.layout.lineCount ||
            std::binary_search(pass.badLines.begin(), pass.badLines.end(), lines[i]))
            continue;
        file.ReadExactlyAt(record.data(), record.size(), pass.layout.LineOffset(lines[i]));
        if (TiePointsOf(record, ties))
            scans[i] = ScanOf(ties);
    }
    return scans;
}

} // namespace orbanex
