#include "pictureswath.h"

#include "coastlines/coastlines.h"
#include "passfile/passtimes.h"
#include "places/linescans.h"
#include "quicklook.h"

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

// The rows of a picture `rows` high whose places are read: every `step`th (a few hundred spread
// over it when 0), and every row where those show the swath breaking off between them, so that it
// breaks off where it does. It breaks off where the lines' times jump by more than their line
// periods (lines lost), and where more than two rows next to each other have no places (noise); a
// bad line or two between others does not break it.
std::vector<SwathRow> SwathRowsOf(const PassDescription& pass, std::int64_t rows, std::int64_t step)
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
        return ScansOfLines(pass, lines);
    };

    if (step < 1)
        step = std::max<std::int64_t>(1, rows / kMostRowsRead);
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

PictureSwath::PictureSwath(const PassDescription& pass, int columns, std::int64_t rows, bool turned,
                           std::int64_t rowStep)
    : columns_(columns)
    , rows_(rows)
    , turned_(turned)
    , track_(PlacesOf(pass).track)
    , map_(rows >= 2 && columns >= 1 && pass.layout.lineCount >= 2
               ? SwathRowsOf(pass, rows, rowStep)
               : std::vector<SwathRow>{})
{
}

std::vector<PictureLine> PictureSwath::Lines(const std::vector<EarthLine>& lines) const
{
    const NearTheTrack near(track_);
    const double widestRows = std::max(8.0, static_cast<double>(rows_) / 4);
    const double widestPixels = kScanSamples / 4.0;
    std::vector<PictureLine> drawn;
    EarthLine nearby;
    const auto traceNearby = [&] {
        if (nearby.size() > 1)
            for (const auto& piece : map_.Trace(nearby, widestRows, widestPixels)) {
                PictureLine& line = drawn.emplace_back();
                for (const SwathSpot& spot : piece) {
                    double x = (spot.pixel - 0.5) * columns_ / kScanSamples;
                    double y = spot.row + 0.5;
                    if (turned_) {
                        x = columns_ - x;
                        y = static_cast<double>(rows_) - y;
                    }
                    line.push_back({static_cast<float>(x), static_cast<float>(y)});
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
    return drawn;
}

PictureOverlay PictureSwath::Overlay() const
{
    PictureOverlay overlay{columns_, rows_, {}, {}, {}};
    if (Empty())
        return overlay;
    overlay.coasts = Lines(Coastlines());
    overlay.grid = Lines(Graticule(kGridDegrees));
    return overlay;
}

std::optional<GroundPoint> PictureSwath::PlaceOf(std::int64_t row, double pixel) const
{
    return map_.PlaceAt({static_cast<double>(row), pixel});
}

} // namespace orbanex
