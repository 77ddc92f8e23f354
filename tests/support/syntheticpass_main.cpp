// Writes a synthetic level-1b pass for the checks that run outside C++:
//   synthetic-pass FILE LINES [--archive-header] [--northbound] [--places] [--noisy N]
//                  [--latitude DEGREES] [--longitude DEGREES] [--orbit LINE1 LINE2] [--land-sea]
//                  [--frames ADDRESS] [--start-ms MS] [--unflagged-noise N]
// --places gives the lines their earth location, from the first nadir at --latitude (70) along
// the meridian of --longitude (20), or with --orbit where the AVHRR looks from the orbit of that
// element set, and with --land-sea a picture of land and sea there; --noisy N makes the first and
// last N lines a station's noise, flagged, and --unflagged-noise N the same noise unflagged.
// --frames writes HRPT frames of the spacecraft at that address instead (3: NOAA-16), their first
// line at --start-ms (UTC milliseconds since 1970).
#include "scratchfolder.h"
#include "syntheticpass.h"

#include <cstdio>
#include <string>

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: synthetic-pass FILE LINES [--archive-header] [--northbound] "
                     "[--places] [--noisy N] [--latitude DEGREES] [--longitude DEGREES] "
                     "[--orbit LINE1 LINE2] [--land-sea] [--frames ADDRESS] [--start-ms MS] "
                     "[--unflagged-noise N]\n");
        return 2;
    }
    orbanex::test::SyntheticPass pass;
    bool frames = false;
    pass.lines = std::stoi(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--archive-header") {
            pass.archiveHeader = true;
        } else if (option == "--northbound") {
            pass.northbound = true;
        } else if (option == "--latitude" && i + 1 < argc) {
            pass.latitude = std::stod(argv[++i]);
        } else if (option == "--longitude" && i + 1 < argc) {
            pass.longitude = std::stod(argv[++i]);
        } else if (option == "--frames" && i + 1 < argc) {
            frames = true;
            pass.frameAddress = static_cast<std::uint32_t>(std::stoul(argv[++i]));
        } else if (option == "--start-ms" && i + 1 < argc) {
            pass.startMs = std::stoll(argv[++i]);
        } else if (option == "--orbit" && i + 2 < argc) {
            pass.orbit = std::string(argv[i + 1]) + "\n" + argv[i + 2] + "\n";
            i += 2;
        } else if (option == "--land-sea") {
            pass.landSea = true;
        } else if (option == "--places") {
            pass.places = true;
        } else if ((option == "--noisy" || option == "--unflagged-noise") && i + 1 < argc) {
            const int noisy = std::stoi(argv[++i]);
            auto& lines = option == "--noisy" ? pass.noisy : pass.unflaggedNoise;
            for (int line = 1; line <= noisy; ++line) {
                lines.push_back(line);
                lines.push_back(pass.lines + 1 - line);
            }
        } else {
            std::fprintf(stderr, "synthetic-pass: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    orbanex::test::WriteWholeFile(argv[1], frames ? orbanex::test::MakeFramePass(pass)
                                                  : orbanex::test::MakeLevel1bPass(pass));
    return 0;
}
