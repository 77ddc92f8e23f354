#include "landmask.h"

#include "coastlines/coastlines.h"

#include <algorithm>
#include <cmath>

namespace orbanex::test {

LandMask::LandMask(double south, double west, double north, double east, double step)
    : south_(south)
    , west_(west)
    , step_(step)
    , rows_(static_cast<int>(std::ceil((north - south) / step)))
    , columns_(static_cast<int>(std::ceil((east - west) / step)))
    , land_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), 0)
{
    // Each row of cells is filled along its middle latitude, between the edges of the rings that
    // cross it, by how many times the rings go round: land where they go round once more (the
    // rings go round land clockwise, lakes the other way).
    std::vector<std::vector<std::pair<double, int>>> crossings(static_cast<std::size_t>(rows_));
    for (const EarthLine& ring : LandRings())
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const GroundPoint& a = ring[i];
            const GroundPoint& b = ring[(i + 1) % ring.size()];
            if (a.latitude == b.latitude)
                continue;
            const double low = std::min(a.latitude, b.latitude);
            const double high = std::max(a.latitude, b.latitude);
            const int first =
                std::max(0, static_cast<int>(std::ceil((low - south_) / step_ - 0.5)));
            const int last =
                std::min(rows_ - 1, static_cast<int>(std::floor((high - south_) / step_ - 0.5)));
            for (int row = first; row <= last; ++row) {
                const double latitude = south_ + (row + 0.5) * step_;
                if (latitude < low || latitude >= high)
                    continue;
                // An edge over the date line goes the shorter way, not round the earth.
                const double span = std::remainder(b.longitude - a.longitude, 360.0);
                const double t = (latitude - a.latitude) / (b.latitude - a.latitude);
                crossings[static_cast<std::size_t>(row)].emplace_back(
                    std::remainder(a.longitude + t * span, 360.0),
                    b.latitude > a.latitude ? 1 : -1);
            }
        }
    for (int row = 0; row < rows_; ++row) {
        auto& across = crossings[static_cast<std::size_t>(row)];
        std::sort(across.begin(), across.end());
        // Going east, a ring crossed going north begins land, one going south ends it. A ring over
        // the date line (Chukotka's) has its land begin before -180: the count there is what
        // keeps it from going below 0 anywhere.
        int times = 0;
        int lowest = 0;
        for (const auto& crossing : across)
            lowest = std::min(lowest, times += crossing.second);
        times = -lowest;
        for (std::size_t i = 0; i + 1 < across.size(); ++i) {
            times += across[i].second;
            if (times <= 0)
                continue;
            const int from =
                std::max(0, static_cast<int>(std::ceil((across[i].first - west_) / step_ - 0.5)));
            const int to =
                std::min(columns_ - 1,
                         static_cast<int>(std::floor((across[i + 1].first - west_) / step_ - 0.5)));
            for (int column = from; column <= to; ++column)
                land_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                      static_cast<std::size_t>(column)] = 1;
        }
    }
}

bool LandMask::IsLand(const GroundPoint& place) const
{
    const auto row = static_cast<int>(std::floor((place.latitude - south_) / step_));
    const auto column = static_cast<int>(std::floor((place.longitude - west_) / step_));
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_)
        return false;
    return land_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                 static_cast<std::size_t>(column)] != 0;
}

} // namespace orbanex::test
