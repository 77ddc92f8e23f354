// Feeds arbitrary bytes to the GeoJSON reader as the text of a region file, then asks the region
// whether a line crosses it.
#include "places/geojsonregion.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const orbanex::Region region =
            orbanex::RegionFromGeoJson(std::string(reinterpret_cast<const char*>(data), size));
        region.Crosses(std::vector<orbanex::GroundPoint>{{10, 170}, {12, -170}, {14, -150}});
    } catch (const orbanex::RegionRefused&) {
    }
    return 0;
}
