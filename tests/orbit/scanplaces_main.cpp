// Prints where AVHRR samples lie, for the checks against pyorbital:
//   scan-places LINE1 LINE2 ROLL,PITCH,YAW UTC_MS SAMPLE...
// (the attitude in radians). One line per sample: the sample, its latitude and its longitude, or
// "none" for the line where a look misses the earth.
#include "orbit/avhrrscan.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

int main(int argc, char* argv[])
{
    orbanex::Attitude attitude;
    if (argc < 6 ||
        std::sscanf(argv[3], "%lf,%lf,%lf", &attitude.roll, &attitude.pitch, &attitude.yaw) != 3) {
        std::fprintf(stderr, "usage: scan-places LINE1 LINE2 ROLL,PITCH,YAW UTC_MS SAMPLE...\n");
        return 2;
    }
    try {
        std::vector<double> samples;
        for (int i = 5; i < argc; ++i)
            samples.push_back(std::strtod(argv[i], nullptr));
        const orbanex::AvhrrScan scan(orbanex::ParseElementSet(argv[1], argv[2]), samples,
                                      attitude);
        std::vector<orbanex::GroundPoint> places(samples.size());
        if (!scan.Trace(std::strtod(argv[4], nullptr), places)) {
            std::printf("none\n");
            return 0;
        }
        for (std::size_t i = 0; i < samples.size(); ++i)
            std::printf("%g %.9f %.9f\n", samples[i], places[i].latitude, places[i].longitude);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "scan-places: %s\n", error.what());
        return 1;
    }
    return 0;
}
