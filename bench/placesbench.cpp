#include "placesbench.h"

#include "benchtable.h"
#include "benchtools.h"
#include "elementsets.h"
#include "passfile/passdescription.h"
#include "places/passplaces.h"
#include "places/region.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace orbanex::bench {

namespace {

constexpr std::int64_t kRecord = 15872;
constexpr int kRegionPasses = 1000;
const std::string kRegion = "62,0,63,40";

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        Fail("cannot write " + path);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof())
        Fail("cannot read " + path);
    return bytes;
}

// Where the header and the lines of `pass` that a crop to kRegion keeps stand, in bytes.
struct KeptBytes {
    std::int64_t headerBytes = 0;
    std::int64_t linesFrom = 0;
    std::int64_t linesBytes = 0;
};

KeptBytes KeptByTheRegion(const std::string& pass)
{
    const Region region = Region::Box(62, 0, 63, 40);
    const std::filesystem::path path(pass);
    PassDescription described =
        DescribePass(path.parent_path().string() + "/", path.filename().string(), Depth::Layout);
    ReadLineFactsAndPlaces(described, {}, &region);
    if (!PlacesOf(described).track || !PlacesOf(described).track->crossing)
        Fail(pass + " does not cross the region");
    const LineRange lines = *PlacesOf(described).track->crossing;
    return {described.layout.firstLineOffset, described.layout.LineOffset(lines.start),
            (lines.end - lines.start) * kRecord};
}

void TleRows(const PlacesBench& bench)
{
    // A 15-minute HRPT pass of NOAA-16 with a station's noise at both ends, its year in its
    // name, and a weather.txt of a few satellites: --info with its places against without.
    const std::string folder = bench.work + "hrpt/";
    std::filesystem::create_directories(folder);
    const std::string pass = folder + "n16_20120624_1200.hpt";
    if (!std::filesystem::exists(pass))
        TimeProcess({bench.syntheticPass, pass, "5400", "--frames", "3", "--noisy", "30"});
    WriteFile(folder + "weather.txt",
              test::kNoaa16FiveDaysBefore + test::kNoaa16TwoDaysBefore + test::kNoaa16SameDay);
    const PairedTimes times = RunPairs(
        bench.pairs, folder, [] {},
        [&] {
            return TimeProcess({bench.cli, "--info", "--tle", folder + "weather.txt", pass}, true);
        },
        [&] {
            return TimeProcess({bench.cli, "--info", pass}, true);
        });
    std::vector<double> added;
    for (std::size_t i = 0; i < times.ours.size(); ++i)
        added.push_back(times.ours[i] - times.reference[i]);
    const Spread more = SpreadOf(added);
    Row("--tle, 15-min HRPT, warm: added", WithSpread(more, 1),
        "without " + WithSpread(SpreadOf(times.reference), 1),
        "with " + WithSpread(SpreadOf(times.ours), 1), "<= 20 ms", more.median <= 20);

    // The big element files a user has: pygac's 9,218 gap-filled sets of NOAA-16 (Debian's
    // python3-pygac), and the same twice over, each read once for a run over 20 passes (links to
    // the pass, each named for its date): what they add to each pass, the file's reading and
    // parsing shared out among them.
    constexpr int kPasses = 20;
    const std::string bigSets = "/usr/share/pygac/gapfilled_tles/TLE_noaa16.txt";
    if (!std::filesystem::exists(bigSets))
        Fail(bigSets + " is missing: install python3-pygac");
    const std::string sets = ReadFile(bigSets);
    WriteFile(folder + "big.txt", sets);
    WriteFile(folder + "bigger.txt", sets + sets);
    std::vector<std::string> passes;
    for (int i = 0; i < kPasses; ++i) {
        const std::string link = folder + "n16_20120624_1200_" + std::to_string(i) + ".hpt";
        if (!std::filesystem::exists(link))
            std::filesystem::create_symlink(pass, link);
        passes.push_back(link);
    }
    for (const auto& [file, count] : {std::pair{"big.txt", "9,218"}, {"bigger.txt", "18,436"}}) {
        std::vector<std::string> with{bench.cli, "--info", "--tle", folder + file};
        std::vector<std::string> without{bench.cli, "--info"};
        with.insert(with.end(), passes.begin(), passes.end());
        without.insert(without.end(), passes.begin(), passes.end());
        const PairedTimes big = RunPairs(
            bench.pairs, folder, [] {}, [&] { return TimeProcess(with, true); },
            [&] { return TimeProcess(without, true); });
        std::vector<double> perPass;
        for (std::size_t i = 0; i < big.ours.size(); ++i)
            perPass.push_back((big.ours[i] - big.reference[i]) / kPasses);
        const Spread each = SpreadOf(perPass);
        Row(std::string("--tle, ") + count + " sets, 20 passes: added a pass", WithSpread(each, 1),
            "without " + WithSpread(SpreadOf(big.reference), 1),
            "with " + WithSpread(SpreadOf(big.ours), 1), "<= 20 ms", each.median <= 20);
    }
}

void RegionCropRow(const PlacesBench& bench)
{
    // The crop reads every line's places and copies the lines over the region. Without it a user
    // reads the same places (--info --region) and types two dd calls: the header, then the lines
    // it names, in blocks of 1 MiB.
    const std::string folder = bench.work + "region/";
    const std::string out = folder + "out/";
    std::filesystem::create_directories(out);
    const KeptBytes kept = KeptByTheRegion(bench.bigPass);
    TimeProcess({"cat", bench.bigPass}, true);
    const std::string to = "of=" + out + "dd.out";
    RatioRow("region crop, 1 GiB, warm", "places + 2 dd",
             RunPairs(
                 bench.pairs, folder, [&] { Empty(out); },
                 [&] {
                     return TimeProcess({bench.cli, "--quiet", "--region", kRegion, "--output-dir",
                                         out, bench.bigPass});
                 },
                 [&] {
                     return TimeProcess({bench.cli, "--info", "--region", kRegion, bench.bigPass},
                                        true) +
                            TimeProcess({"dd", "if=" + bench.bigPass, to,
                                         "bs=" + std::to_string(kept.headerBytes), "count=1",
                                         "status=none"}) +
                            TimeProcess({"dd", "if=" + bench.bigPass, to, "bs=1M",
                                         "iflag=skip_bytes,count_bytes",
                                         "skip=" + std::to_string(kept.linesFrom),
                                         "count=" + std::to_string(kept.linesBytes), "oflag=append",
                                         "conv=notrunc", "status=none"});
                 }),
             1.10);
}

// The box of kRegion drawn as one GeoJSON ring of `points` points, each edge a zigzag a few
// hundred metres either side of the box's, as a detailed coast is drawn.
std::string CrinkledBox(int points)
{
    const double south = 62, west = 0, north = 63, east = 40;
    const double perimeter = 2 * (east - west) + 2 * (north - south);
    std::string text = R"({"type":"Polygon","coordinates":[[)";
    char corner[64];
    for (int i = 0; i <= points; ++i) {
        const double along = perimeter * (i % points) / points;
        const double off = i % 2 == 0 ? 0.003 : -0.003;
        double x = 0, y = 0;
        if (along < east - west) {
            x = west + along, y = south + off;
        } else if (along < east - west + north - south) {
            x = east + off, y = south + along - (east - west);
        } else if (along < 2 * (east - west) + north - south) {
            x = east - (along - (east - west) - (north - south)), y = north + off;
        } else {
            x = west + off, y = north - (along - 2 * (east - west) - (north - south));
        }
        std::snprintf(corner, sizeof corner, "%s[%.6f,%.6f]", i == 0 ? "" : ",", x, y);
        text += corner;
    }
    return text + "]]}";
}

void DetailedRegionRows(const PlacesBench& bench)
{
    // A region of a million points, the same box drawn as a detailed coast is: its crop of the
    // 1 GiB pass against the crop by the box, and the memory it holds over the box's against the
    // size of its file.
    const std::string folder = bench.work + "detailed/";
    const std::string out = folder + "out/";
    std::filesystem::create_directories(out);
    const std::string region = folder + "coast.geojson";
    WriteFile(region, CrinkledBox(1'000'000));
    TimeProcess({"cat", bench.bigPass}, true);
    RatioRow("region of 1M points, 1 GiB, warm", "box",
             RunPairs(
                 bench.pairs, folder, [&] { Empty(out); },
                 [&] {
                     return TimeProcess({bench.cli, "--quiet", "--region", region, "--output-dir",
                                         out, bench.bigPass});
                 },
                 [&] {
                     return TimeProcess({bench.cli, "--quiet", "--region", kRegion, "--output-dir",
                                         out, bench.bigPass});
                 }),
             2.0);
    std::vector<double> over;
    for (int i = 0; i < 3; ++i)
        over.push_back(PeakOfProcessKiB({bench.cli, "--info", "--region", region, bench.bigPass}) -
                       PeakOfProcessKiB({bench.cli, "--info", "--region", kRegion, bench.bigPass}));
    const double fileKiB = static_cast<double>(std::filesystem::file_size(region)) / 1024;
    const Spread memory = SpreadOf(over);
    Row("region of 1M points: peak RSS over box, KiB", WithSpread(memory),
        "file " + Ms(fileKiB) + " KiB", Ms(memory.median / fileKiB, 2) + " x file", "<= 3 x file",
        memory.most <= 3 * fileKiB);
}

void ParallelRows(const PlacesBench& bench)
{
    // 1,000 level-1b passes of 2 MB, their lines placed, about a fifth of them over the region:
    // GNU parallel with two jobs at a time against one orbanex-crop for all of them. -X gives
    // each job as many passes as fit; {} a job for each pass, which is what its --joblog counts.
    const std::string folder = bench.work + "regionpasses/";
    const std::string out = folder + "out/";
    std::filesystem::create_directories(out);
    std::vector<std::string> passes;
    for (int i = 0; i < kRegionPasses; ++i) {
        passes.push_back(folder + "pass" + std::to_string(i) + ".l1b");
        if (!std::filesystem::exists(passes.back()))
            TimeProcess({bench.syntheticPass, passes.back(), "126", "--places", "--latitude",
                         std::to_string(58 + i % 12), "--longitude",
                         std::to_string((i * 37) % 120 - 60)});
    }
    std::vector<std::string> serial{bench.cli, "--quiet", "--region", kRegion, "--output-dir", out};
    serial.insert(serial.end(), passes.begin(), passes.end());
    const auto parallel = [&](const std::string& form) {
        std::vector<std::string> argv{"parallel", "--will-cite", "-j", "2"};
        if (form == "-X")
            argv.push_back("-X");
        argv.insert(argv.end(), serial.begin(), serial.begin() + 6);
        if (form != "-X")
            argv.push_back("{}");
        argv.push_back(":::");
        argv.insert(argv.end(), passes.begin(), passes.end());
        return argv;
    };
    for (const std::string form : {"-X", "{}"}) {
        const std::vector<std::string> argv = parallel(form);
        const PairedTimes times = RunPairs(
            bench.pairs, folder, [&] { Empty(out); }, [&] { return TimeRunThatMayFail(argv); },
            [&] { return TimeRunThatMayFail(serial); });
        if (form == "-X")
            RatioRow("1,000 passes, parallel -j 2 -X", "serial", times, 0.99);
        else
            RatioRow("1,000 passes, parallel -j 2, a job each", "serial", times, 0);
    }
}

void AddedToInfoRows(const PlacesBench& bench)
{
    // --info reads every line's 51 tie points and builds the track on the way: against the same
    // --info of a binary from before, on the same passes, warm and dropped from the page cache.
    for (const auto& [pass, size] :
         {std::pair{bench.smallPass, "15 min"}, {bench.bigPass, "1 GiB"}})
        for (const bool cold : {false, true}) {
            TimeProcess({"cat", pass}, true);
            const auto info = [&](const std::string& program) {
                return TimeProcess({program, "--info", pass}, true);
            };
            RatioRow(std::string("--info with places, ") + size + (cold ? ", cold" : ", warm"),
                     "before",
                     RunPairs(
                         bench.pairs, bench.work,
                         [&] {
                             if (cold)
                                 DropFromPageCache(pass);
                         },
                         [&] { return info(bench.cli); }, [&] { return info(bench.before); }),
                     1.10);
        }
}

} // namespace

void BenchPlaces(const PlacesBench& bench)
{
    TleRows(bench);
    RegionCropRow(bench);
    DetailedRegionRows(bench);
    ParallelRows(bench);
    if (!bench.before.empty())
        AddedToInfoRows(bench);
}

} // namespace orbanex::bench
