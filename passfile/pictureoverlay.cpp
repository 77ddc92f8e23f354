#include "pictureoverlay.h"

#include "coastlines/coastlines.h"
#include "linescans.h"
#include "passtimes.h"
#include "quicklook.h"
#include "swathmap.h"

#include <algorithm>
#include <cmath>

namespace orbanex {

namespace {

// The places of this many rows at most are read, spread over the picture: between two of them a
// place's row and pixel follow to a fraction of a pixel.
constexpr std::int64_t kMostRowsRead = 512;

// The box the track covers, a degree wider all round: a line's points outside it are not looked
// for in the swath at all.
class NearTheTrack {
public:
    explicit NearTheTrack(const std::optional<GroundTrack>& track)
    {
        if (!track)
            return;
        south_ = track->south - 1;
        north_ = track->north + 1;
        west_ = track->west - 1;
        span_ = (track->east >= track->west ? track->east - track->west
                                            : track->east + 360 - track->west) +
                2;
    }

    bool Holds(const GroundPoint& point) const
    {
        if (point.latitude < south_ || point.latitude > north_)
            return false;
        const double east = std::fmod(point.longitude - west_ + 720, 360.0);
        return span_ >= 360 || east <= span_;
    }

private:
    double south_ = -90;
    double north_ = 90;
    double west_ = -180;
    double span_ = 360;
};

// The rows of a picture `rows` high whose places are read: a few hundred spread over it, and
// every row where those show the swath breaking off between them, so that it breaks off where it
// does. It breaks off where the lines' times jump by more than their line periods (lines lost),
// and where more than two rows next to each other have no places (noise); a bad line or two
// between others does not break it.
std::vector<SwathRow> SwathRowsOf(const PassDescription& pass, std::int64_t rows,
                                  const OrbitPlacer* placer)
{
    const std::int32_t lineCount = pass.layout.lineCount;
    const auto lineOf = [&](std::int64_t row) { return LineOfRow(row, lineCount, rows); };
    const auto linesLost = [&](std::int64_t from, std::int64_t to) {
        if (!pass.times.Known())
            return false;
        const std::int64_t ms = pass.times.Of(lineOf(to)) - pass.times.Of(lineOf(from));
        return static_cast<double>(ms) >
               (static_cast<double>(lineOf(to) - lineOf(from)) + 1.5) * kLinePeriodMs;
    };
    const auto read = [&](const std::vector<std::int64_t>& chosen) {
        std::vector<std::int32_t> lines;
        for (const std::int64_t row : chosen)
            lines.push_back(lineOf(row));
        return ScansOfLines(pass, lines, placer);
    };

    const std::int64_t step = std::max<std::int64_t>(1, rows / kMostRowsRead);
    std::vector<std::int64_t> sampled;
    for (std::int64_t row = 0; row < rows; row += step)
        sampled.push_back(row);
    if (sampled.back() != rows - 1)
        sampled.push_back(rows - 1);
    const auto scans = read(sampled);
    // Where two sampled rows may have a break between them, every row between is read.
    std::vector<std::int64_t> between;
    for (std::size_t i = 1; i < sampled.size(); ++i)
        if ((!scans[i - 1] || !scans[i] || linesLost(sampled[i - 1], sampled[i])))
            for (std::int64_t row = sampled[i - 1] + 1; row < sampled[i]; ++row)
                between.push_back(row);
    const auto betweenScans = read(between);

    std::vector<std::pair<std::int64_t, const std::optional<ScanPlaces>*>> all;
    for (std::size_t i = 0; i < sampled.size(); ++i)
        all.emplace_back(sampled[i], &scans[i]);
    for (std::size_t i = 0; i < between.size(); ++i)
        all.emplace_back(between[i], &betweenScans[i]);
    std::sort(all.begin(), all.end());
    std::vector<SwathRow> swathRows;
    std::int64_t before = -1;
    bool readBetween = false;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& [row, scan] = all[i];
        if (!*scan) {
            readBetween = true;
            continue;
        }
        const bool afterGap =
            before >= 0 && ((readBetween && row - before > 3) || linesLost(before, row));
        swathRows.push_back({static_cast<double>(row), **scan, afterGap});
        before = row;
        readBetween = i + 1 < all.size() && all[i + 1].first == row + 1;
    }
    return swathRows;
}

} // namespace

PictureOverlay OverlayOf(const PassDescription& pass, int columns, std::int64_t rows, bool turned,
                         const OrbitPlacer* placer)
{
    PictureOverlay overlay;
    const std::int32_t lineCount = pass.layout.lineCount;
    if (rows < 2 || columns < 1 || lineCount < 2)
        return overlay;
    const SwathMap map(SwathRowsOf(pass, rows, placer));
    if (map.Empty())
        return overlay;

    const NearTheTrack near(pass.track);
    const double widestRows = std::max(8.0, static_cast<double>(rows) / 4);
    const double widestPixels = kPixelsPerLine / 4.0;
    const auto draw = [&](const std::vector<EarthLine>& lines, std::vector<PictureLine>& into) {
        EarthLine nearby;
        const auto traceNearby = [&] {
            if (nearby.size() > 1)
                for (const auto& piece : map.Trace(nearby, widestRows, widestPixels)) {
                    PictureLine& drawn = into.emplace_back();
                    for (const SwathSpot& spot : piece) {
                        double x = (spot.pixel - 0.5) * columns / kPixelsPerLine;
                        double y = spot.row + 0.5;
                        if (turned) {
                            x = columns - x;
                            y = static_cast<double>(rows) - y;
                        }
                        drawn.push_back({static_cast<float>(x), static_cast<float>(y)});
                    }
                }
            nearby.clear();
        };
        for (const EarthLine& line : lines) {
            for (const GroundPoint& point : line) {
                if (near.Holds(point))
                    nearby.push_back(point);
                else
                    traceNearby();
            }
            traceNearby();
        }
    };
    draw(Coastlines(), overlay.coasts);
    draw(Graticule(kGridDegrees), overlay.grid);
    return overlay;
}

} // namespace orbanex
