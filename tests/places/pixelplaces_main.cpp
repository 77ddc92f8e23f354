// Prints where every pixel of chosen lines of a level-1b pass lies, from its tie points, for the
// check against pygac's:
//   pixel-places FOLDER/ NAME LINE...
// 2048 lines of "latitude longitude" for each line, or one "none" for a line without places.
#include "fileio/filehandle.h"
#include "passfile/passdescription.h"
#include "places/earthlocation.h"
#include "places/linelooks.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: pixel-places FOLDER NAME LINE...\n");
        return 2;
    }
    try {
        const orbanex::PassDescription pass =
            orbanex::DescribePass(argv[1], argv[2], orbanex::Depth::Layout);
        const orbanex::FileHandle file = orbanex::FileHandle::OpenForReading(pass.Path());
        std::string record(static_cast<std::size_t>(pass.layout.recordSize), '\0');
        for (int i = 3; i < argc; ++i) {
            file.ReadExactlyAt(record.data(), record.size(),
                               pass.layout.LineOffset(std::stoll(argv[i])));
            orbanex::TiePoints ties;
            if (!orbanex::TiePointsOf(record, ties)) {
                std::printf("none\n");
                continue;
            }
            // Beyond the outermost tie points, where the looks are traced.
            const auto looks = orbanex::LineLooks::Of(ties);
            for (int pixel = 1; pixel <= 2048; ++pixel) {
                const bool beyond =
                    pixel < orbanex::kFirstTiePixel || pixel > 2048 - orbanex::kFirstTiePixel + 1;
                const auto traced = looks && beyond ? looks->Place(pixel) : std::nullopt;
                const orbanex::GroundPoint place =
                    traced ? *traced : orbanex::PixelPosition(ties, pixel);
                std::printf("%.6f %.6f\n", place.latitude, place.longitude);
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pixel-places: %s\n", error.what());
        return 1;
    }
    return 0;
}
