// Prints where AVHRR samples lie, for the checks against pyorbital:
//   scan-places LINE1 LINE2 UTC_MS SAMPLE...
// One line per sample: the sample, its latitude and its longitude, or "none" where the look
// misses the earth.
#include "orbit/avhrrscan.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char* argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: scan-places LINE1 LINE2 UTC_MS SAMPLE...\n");
        return 2;
    }
    try {
        const orbanex::ElementSet elements = orbanex::ParseElementSet(argv[1], argv[2]);
        const orbanex::Sgp4 orbit(elements);
        const double lineMs = std::strtod(argv[3], nullptr);
        for (int i = 4; i < argc; ++i) {
            const double sample = std::strtod(argv[i], nullptr);
            const auto place =
                orbanex::SamplePlace(orbit, orbanex::EpochMs(elements), lineMs, sample);
            if (place)
                std::printf("%g %.9f %.9f\n", sample, place->latitude, place->longitude);
            else
                std::printf("%g none\n", sample);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scan-places: %s\n", error.what());
        return 1;
    }
    return 0;
}
