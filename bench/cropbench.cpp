// Measures Orbanex against references run side by side on the same machine in the same run:
// crops against cp (same file system, across file systems, a batch of small passes), places from
// an orbit, a region crop and GNU parallel over an archive (placesbench.h), the
// window's responsiveness, cancelling and memory during a crop, the quick look, the memory of
// orbanex-crop's picture and --info, a folder of 100,000 files, and start-up. Prints one table of
// medians with their spread; see docs/performance.md.
#include "benchtable.h"
#include "benchtools.h"
#include "placesbench.h"
#include "ui/errorbox.h"
#include "windowbench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include <QApplication>

using namespace orbanex::bench;

namespace {

constexpr std::int64_t kRecord = 15872;
constexpr std::int64_t kRecords = 67650;    // 1 GiB
constexpr std::int64_t kSmallRecords = 126; // 2 MB
constexpr int kSmallFiles = 1000;
constexpr int kManyFiles = 100000;
// NOAA-16's element set of 2012-06-24 11:22 UTC, as pygac ships it: the orbit of the HRPT pass.
constexpr const char* kNoaa16Set[] = {
    "1 26536U 00055A   12176.47375312  .00000028  00000-0  39669-4 0  7930",
    "2 26536  99.0934 218.7091 0011338  66.1615 294.0757 14.12751101606062"};

// A level-1b pass of `records` records: the header record of `header`, then sparse lines.
void MakeSparseLevel1b(const std::string& header, const std::string& path, std::int64_t records)
{
    std::filesystem::copy_file(header, path, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(path, kRecord);
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(kRecord * records));
}

// A level-1b pass of `records` records, every byte on disk: the header record of `source`,
// then its lines over and over.
void MakeLongLevel1b(const std::string& source, const std::string& path, std::int64_t records)
{
    if (std::filesystem::exists(path) &&
        std::filesystem::file_size(path) == static_cast<std::uintmax_t>(kRecord * records))
        return;
    std::ifstream in(source, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::int64_t lines = static_cast<std::int64_t>(bytes.size()) / kRecord - 1;
    if (lines < 1)
        Fail("no lines in " + source);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), kRecord);
    for (std::int64_t written = 1; written < records;) {
        const std::int64_t now = std::min(lines, records - written);
        out.write(bytes.data() + kRecord, static_cast<std::streamsize>(kRecord * now));
        written += now;
    }
    if (!out.flush())
        Fail("cannot write " + path);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 6)
        Fail("usage: cropbench WORK_FOLDER ORBANEX_CROP STARTUP_ORBANEX STARTUP_MINIMAL "
             "SYNTHETIC_PASS [PAIRS [SECTIONS [BEFORE]]]");
    const std::string work = std::filesystem::absolute(argv[1]).string() + "/";
    const std::string cli = argv[2];
    const std::string oursStartup = argv[3];
    const std::string minimalStartup = argv[4];
    const std::string syntheticPass = argv[5];
    const int pairs = argc > 6 ? std::atoi(argv[6]) : 9;
    // A comma-separated choice of crop, places, quicklook, info, memory, folders and startup; all
    // if none.
    const std::string sections = argc > 7 ? "," + std::string(argv[7]) + "," : "";
    // An orbanex-crop from before the lines' places were read, for what they add to --info.
    const std::string before = argc > 8 ? argv[8] : "";
    const auto wanted = [&](const std::string& section) {
        return sections.empty() || sections.find("," + section + ",") != std::string::npos;
    };

    // A home and settings folder of the benchmark's own, empty at each run: the window must not
    // take a user's settings (and go to their folder), nor leave its own there. The processes it
    // starts inherit them.
    const std::string home = work + "home/";
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home + ".config");
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + ".config").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home + ".cache").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + ".local/share").c_str(), 1);

    QApplication application(argc, argv);
    orbanex::ErrorBox::SetRecorder([](const QString& text, orbanex::ErrorBox::Icon) {
        Fail("error box: " + text.toStdString());
    });

    const std::string big = work + "big/";
    const std::string small = work + "small/";
    const std::string out = work + "out/";
    const std::string many = work + "many/";
    const std::string look = work + "look/";
    // Another file system than the work folder's: memory, so that it never limits the copy.
    const std::string elsewhere = "/dev/shm/orbanex-bench-" + std::to_string(::getpid()) + "/";
    for (const std::string& folder : {big, small, out, many, look, elsewhere})
        std::filesystem::create_directories(folder);
    // Level-1b passes, as users crop them: a 15-minute one with its places, and passes of 1 GiB
    // and of 2 MB made of its header and its lines repeated.
    if (!std::filesystem::exists(look + "pass.hrp"))
        TimeProcess({syntheticPass, look + "pass.hrp", "5400", "--places"});
    MakeLongLevel1b(look + "pass.hrp", big + "bench.hrp", kRecords);
    std::vector<std::string> smallPasses;
    for (int i = 0; i < kSmallFiles; ++i) {
        smallPasses.push_back(small + "pass" + std::to_string(i) + ".hrp");
        MakeLongLevel1b(look + "pass.hrp", smallPasses.back(), kSmallRecords);
    }
    const std::string pass = big + "bench.hrp";

    std::printf("Medians of %d pairs (%d for the batch), each side of a pair a run of its own that "
                "writes new files,\nin turns of order, with the disk settled before every run; in "
                "brackets the least and the most;\na ratio is the median of the pairs' ratios.\n"
                "A 1 GiB level-1b pass, its page cache warm.\n\n",
                pairs, 3 * pairs);
    Header();

    const auto cleanBig = [&] { Empty(big, {"bench.hrp", "orbanex.cfg"}); };
    const auto cp = [&](const std::string& to) { return TimeProcess({"cp", pass, to + "cp.out"}); };

    if (wanted("crop")) {
        RatioRow("crop, orbanex-crop", "cp",
                 RunPairs(
                     pairs, big, cleanBig,
                     [&] {
                         return TimeProcess({cli, "--quiet", pass});
                     },
                     [&] { return cp(big); }),
                 1.05);

        // Most crops start past the first line: their lines land at another offset than they
        // stand at in the pass. Without orbanex-crop a user types two dd calls: the header, then
        // the lines from line 566 on, in blocks of 1 MiB.
        const std::string header = "count=1";
        const std::string skip = "skip=" + std::to_string(566 * kRecord);
        RatioRow("crop from line 566, orbanex-crop", "2 dd",
                 RunPairs(
                     pairs, big, cleanBig,
                     [&] {
                         return TimeProcess({cli, "--quiet", "--start", "566", pass});
                     },
                     [&] {
                         const std::string to = "of=" + big + "dd.out";
                         return TimeProcess({"dd", "if=" + pass, to,
                                             "bs=" + std::to_string(kRecord), header,
                                             "status=none"}) +
                                TimeProcess({"dd", "if=" + pass, to, "bs=1M", "iflag=skip_bytes",
                                             skip, "oflag=append", "conv=notrunc", "status=none"});
                     }),
                 1.05);

        std::vector<WindowCrop> windowCrops;
        RatioRow("crop, window (click to done)", "cp",
                 RunPairs(
                     pairs, big, cleanBig,
                     [&] {
                         windowCrops.push_back(CropThroughWindow(big));
                         return windowCrops.back().milliseconds;
                     },
                     [&] { return cp(big); }),
                 1.05);

        RatioRow("crop to another file system", "cp",
                 RunPairs(
                     pairs, big, [&] { Empty(elsewhere); },
                     [&] {
                         return TimeProcess({cli, "--quiet", "--output-dir", elsewhere, pass});
                     },
                     [&] { return cp(elsewhere); }),
                 1.10);

        std::vector<std::string> batchCrop{cli, "--quiet", "--output-dir", out};
        std::vector<std::string> batchCopy{"cp"};
        batchCrop.insert(batchCrop.end(), smallPasses.begin(), smallPasses.end());
        batchCopy.insert(batchCopy.end(), smallPasses.begin(), smallPasses.end());
        batchCopy.push_back(out);
        // Three times the pairs: of all the copies these vary the most from run to run (the virtual
        // disk takes 2 GB in 1,000 files each time), while the difference sought is a few per cent.
        RatioRow("1,000 passes of 2 MB in one call", "cp",
                 RunPairs(
                     3 * pairs, work, [&] { Empty(out); }, [&] { return TimeProcess(batchCrop); },
                     [&] { return TimeProcess(batchCopy); }),
                 1.10);
        std::filesystem::remove_all(elsewhere);

        std::vector<double> busy;
        std::vector<double> still;
        std::vector<double> peak;
        for (const WindowCrop& crop : windowCrops) {
            busy.push_back(crop.longestBusyMs);
            still.push_back(crop.longestProgressGapMs);
            peak.push_back(crop.extraPeakKiB);
        }
        const Spread busiest = SpreadOf(busy);
        Row("window: longest busy between waits", WithSpread(busiest, 1), "", "", "<= 16 ms",
            busiest.most <= 16);
        const Spread stillest = SpreadOf(still);
        Row("window: longest the progress stood", WithSpread(stillest, 1), "", "", "<= 100 ms",
            stillest.most <= 100);
        const Spread memory = SpreadOf(peak);
        Row("window: peak RSS over before, KiB", WithSpread(memory), "", "", "<= 1024 KiB",
            memory.most <= 1024);

        std::vector<double> cancels;
        for (int i = 0; i < pairs; ++i) {
            cleanBig();
            Settle(big);
            cancels.push_back(CancelThroughWindow(big));
        }
        const Spread cancel = SpreadOf(cancels);
        Row("window: Esc to cancelled", WithSpread(cancel, 1), "", "", "<= 100 ms",
            cancel.most <= 100);
        cleanBig();
    }

    // The quick look of a 15-minute level-1b pass (86 MB, its lines' earth location in) and of a
    // 1 GiB one (its lines repeated), with the page cache warm and with the pass dropped from it,
    // against cat reading the same file from the disk. The window's picture area is its default,
    // 536 x 568 pixels.
    const std::string lookBig = work + "lookbig/";
    std::filesystem::create_directories(lookBig);
    MakeLongLevel1b(look + "pass.hrp", lookBig + "pass.hrp", kRecords);
    // A 15-minute HRPT pass (75 MB) south over Europe, as a station receives it, noise at either
    // end, and beside it the element set that places it, as a station's weather.txt does.
    const std::string lookFrames = work + "lookframes/";
    std::filesystem::create_directories(lookFrames);
    if (!std::filesystem::exists(lookFrames + "n16_20120624.hpt")) {
        TimeProcess({syntheticPass, lookFrames + "n16_20120624.hpt", "5400", "--frames", "3",
                     "--start-ms", "1340526600000", "--orbit", kNoaa16Set[0], kNoaa16Set[1],
                     "--land-sea", "--noisy", "100"});
        std::ofstream(lookFrames + "weather.txt") << "NOAA 16\n"
                                                  << kNoaa16Set[0] << "\n"
                                                  << kNoaa16Set[1] << "\n";
    }
    if (wanted("places"))
        BenchPlaces(
            {work, cli, syntheticPass, lookBig + "pass.hrp", look + "pass.hrp", before, pairs});
    if (wanted("quicklook")) {
        std::vector<double> lookPeaks[2];
        for (const auto& [folder, size] :
             {std::pair{look, "15 min"}, {lookBig, "1 GiB"}, {lookFrames, "HRPT 15 min"}}) {
            const std::string passFile =
                folder + (folder == lookFrames ? "n16_20120624.hpt" : "pass.hrp");
            const bool big = folder == lookBig;
            for (const bool cold : {false, true}) {
                std::vector<double> keyToPixels;
                std::vector<double> firstPicture;
                std::vector<double> wholePicture;
                std::vector<double> completePicture;
                std::vector<double> coastsAfter;
                std::vector<double> lookBusy;
                std::vector<double> cats;
                for (int i = 0; i < pairs; ++i) {
                    const auto lookOnce = [&] {
                        Settle(folder);
                        const QuickLookTimes times = QuickLookThroughWindow(folder, [&] {
                            if (cold)
                                DropFromPageCache(passFile);
                        });
                        keyToPixels.push_back(times.keyToPixelsMs);
                        firstPicture.push_back(times.firstPictureMs);
                        wholePicture.push_back(times.wholePictureMs);
                        completePicture.push_back(times.completeMs);
                        coastsAfter.push_back(times.coastsMs - times.firstPictureMs);
                        lookBusy.push_back(times.longestBusyMs);
                        if (folder != lookFrames)
                            lookPeaks[big].push_back(times.extraPeakKiB);
                    };
                    const auto readAll = [&] {
                        Settle(folder);
                        DropFromPageCache(passFile);
                        cats.push_back(TimeProcess({"cat", passFile}, true));
                    };
                    if (!cold) {
                        lookOnce();
                    } else if (i % 2 == 0) {
                        lookOnce();
                        readAll();
                    } else {
                        readAll();
                        lookOnce();
                    }
                }
                const std::string what =
                    std::string("quick look, ") + size + (cold ? ", cold: " : ", warm: ");
                const std::string reference = cold ? "cat " + WithSpread(SpreadOf(cats)) : "";
                const Spread pixels = SpreadOf(keyToPixels);
                Row(what + "key to first pixels", WithSpread(pixels, 1), reference, "", "<= 200 ms",
                    pixels.most <= 200);
                Row(what + "first picture handed over", WithSpread(SpreadOf(firstPicture), 1), "",
                    "", "", true);
                const Spread whole = SpreadOf(wholePicture);
                Row(what + "whole picture", WithSpread(whole, 1), "", "", "<= 1000 ms",
                    whole.most <= 1000);
                Row(what + "with flags and gaps", WithSpread(SpreadOf(completePicture), 1), "", "",
                    "", true);
                const Spread coasts = SpreadOf(coastsAfter);
                Row(what + "coasts after the first", WithSpread(coasts, 1), "", "", "<= 100 ms",
                    coasts.most <= 100);
                const Spread lookBusiest = SpreadOf(lookBusy);
                Row(what + "longest busy", WithSpread(lookBusiest, 1), "", "", "<= 16 ms",
                    lookBusiest.most <= 16);
            }
        }
        const Spread smallPeak = SpreadOf(lookPeaks[0]);
        const Spread bigPeak = SpreadOf(lookPeaks[1]);
        Row("quick look: peak RSS over, 1 GiB, KiB", WithSpread(bigPeak),
            "15 min " + WithSpread(smallPeak), "", "<= 15 min + 1024",
            bigPeak.median <= smallPeak.median + 1024);
    }

    if (wanted("info")) {
        // The lines' facts and the clean part: orbanex-crop --info reads every line's time, judges
        // every line and weighs the clean part on the way, against cat reading the same file, both
        // warm and both from the disk; and its peak memory for either pass.
        std::vector<double> infoPeaks[2];
        for (const auto& [folder, size] :
             {std::pair{look, "15 min"}, {lookBig, "1 GiB"}, {lookFrames, "HRPT 15 min"}}) {
            const std::string passFile =
                folder + (folder == lookFrames ? "n16_20120624.hpt" : "pass.hrp");
            const auto info = [&] { return TimeProcess({cli, "--info", passFile}, true); };
            const auto cat = [&] { return TimeProcess({"cat", passFile}, true); };
            TimeProcess({"cat", passFile}, true);
            const PairedTimes warm = RunPairs(
                pairs, folder, [] {}, info, cat);
            const Spread ours = SpreadOf(warm.ours);
            const Spread theirs = SpreadOf(warm.reference);
            Row(std::string("clean part (--info), ") + size + ", warm", WithSpread(ours, 1),
                "cat " + WithSpread(theirs, 1), Ms(ours.median / theirs.median, 2), "", true);
            RatioRow(std::string("clean part (--info), ") + size + ", cold", "cat",
                     RunPairs(
                         pairs, folder, [&] { DropFromPageCache(passFile); }, info, cat),
                     1.2);
            for (int i = 0; i < pairs; ++i)
                infoPeaks[folder == lookBig].push_back(PeakOfProcessKiB({cli, "--info", passFile}));
        }
        // A few bytes a line at most: 16 for each line the longer pass has more.
        const double allowedKiB = static_cast<double>(kRecords - 5400) * 16 / 1024;
        const Spread infoSmall = SpreadOf(infoPeaks[0]);
        const Spread infoBig = SpreadOf(infoPeaks[1]);
        Row("--info peak RSS, 1 GiB, KiB", WithSpread(infoBig), "15 min " + WithSpread(infoSmall),
            "", "<= 15 min + " + Ms(allowedKiB), infoBig.median <= infoSmall.median + allowedKiB);
    }

    if (wanted("memory")) {
        // orbanex-crop's picture and --info hold little memory however large the pass or the list:
        // a 1 GiB level-1b pass (its header made by the tests' generator, its lines sparse) drawn
        // 4096 and 512 pixels wide, and 40,000 and 4,000 passes described against 400. The
        // passes are named from their folder, as a shell's *.hrp there names them, so that
        // 40,000 names fit a command line.
        const std::string pictures = work + "pictures/";
        std::filesystem::create_directories(pictures);
        TimeProcess({syntheticPass, pictures + "header.hrp", "1"});
        std::filesystem::current_path(pictures);
        std::vector<std::string> described;
        for (int i = 0; i < 40000; ++i) {
            described.push_back("p" + std::to_string(i) + ".hrp");
            MakeSparseLevel1b(pictures + "header.hrp", pictures + described.back(), kSmallRecords);
        }
        MakeSparseLevel1b(pictures + "header.hrp", pictures + "big.hrp", kRecords + 1);
        std::vector<double> wide;
        std::vector<double> narrow;
        PairedTimes lists;
        std::vector<double> most;
        std::vector<std::string> few{cli, "--info", "--json"};
        std::vector<std::string> all = few;
        std::vector<std::string> every = few;
        few.insert(few.end(), described.begin(), described.begin() + 400);
        all.insert(all.end(), described.begin(), described.begin() + 4000);
        every.insert(every.end(), described.begin(), described.end());
        // A crop run over the same passes, two lines of each into a folder of their own.
        const std::string crops = work + "crops/";
        std::filesystem::create_directories(crops);
        std::vector<std::string> cropFew{cli,     "--quiet", "--start",      "1",
                                         "--end", "2",       "--output-dir", crops};
        std::vector<std::string> cropAll = cropFew;
        cropFew.insert(cropFew.end(), described.begin(), described.begin() + 400);
        cropAll.insert(cropAll.end(), described.begin(), described.begin() + 4000);
        PairedTimes cropRuns;
        for (int i = 0; i < pairs; ++i) {
            Empty(crops);
            cropRuns.ours.push_back(PeakOfProcessKiB(cropAll));
            Empty(crops);
            cropRuns.reference.push_back(PeakOfProcessKiB(cropFew));
            wide.push_back(PeakOfProcessKiB({cli, "--quicklook", pictures + "wide.png", "--width",
                                             "4096", "--start", "100", pictures + "big.hrp"}) /
                           1024);
            narrow.push_back(PeakOfProcessKiB({cli, "--quicklook", pictures + "narrow.png",
                                               pictures + "big.hrp"}) /
                             1024);
            lists.ours.push_back(PeakOfProcessKiB(all));
            lists.reference.push_back(PeakOfProcessKiB(few));
            most.push_back(PeakOfProcessKiB(every));
        }
        const Spread widest = SpreadOf(wide);
        Row("picture, 1 GiB, 4096 wide: peak, MiB", WithSpread(widest, 1),
            "512 wide " + WithSpread(SpreadOf(narrow), 1), "", "<= 100 MiB", widest.most <= 100);
        // The names of the files are held whatever is done with them; anything more per file is
        // what --info keeps of the passes it described.
        const Spread allPeak = SpreadOf(lists.ours);
        const Spread fewPeak = SpreadOf(lists.reference);
        const double perFile = (allPeak.median - fewPeak.median) * 1024 / 3600;
        Row("--info: bytes more per file described", Ms(perFile),
            "KiB 4,000: " + Ms(allPeak.median) + ", 400: " + Ms(fewPeak.median), "", "<= 1024 B",
            perFile <= 1024);
        const Spread mostPeak = SpreadOf(most);
        const double perFileOfMany = (mostPeak.median - allPeak.median) * 1024 / 36000;
        Row("--info: the same, 40,000 files", Ms(perFileOfMany),
            "KiB 40,000: " + Ms(mostPeak.median) + ", 4,000: " + Ms(allPeak.median), "",
            "<= 1024 B", perFileOfMany <= 1024);
        const Spread cropAllPeak = SpreadOf(cropRuns.ours);
        const Spread cropFewPeak = SpreadOf(cropRuns.reference);
        const double perCrop = (cropAllPeak.median - cropFewPeak.median) * 1024 / 3600;
        Row("crop: bytes more per file cropped", Ms(perCrop),
            "KiB 4,000: " + Ms(cropAllPeak.median) + ", 400: " + Ms(cropFewPeak.median), "",
            "<= 1024 B", perCrop <= 1024);
        std::filesystem::current_path(work);
        std::filesystem::remove_all(crops);
        std::filesystem::remove_all(pictures);
    }

    if (wanted("folders")) {
        if (!std::filesystem::exists(many + "099999.hrp"))
            for (int i = 0; i < kManyFiles; ++i) {
                char name[32];
                std::snprintf(name, sizeof name, "%06d.hrp", i);
                std::ofstream(many + name);
            }
        std::vector<double> filterChange;
        std::vector<double> worstScroll;
        for (int i = 0; i < pairs; ++i) {
            const FolderTimes folder = BrowseManyFiles(many, kManyFiles);
            filterChange.push_back(folder.filterChangeMs);
            worstScroll.push_back(folder.worstScrollMs);
        }
        const Spread change = SpreadOf(filterChange);
        Row("100,000 files: filter to painted", WithSpread(change, 1), "", "", "<= 200 ms",
            change.median <= 200);
        const Spread scroll = SpreadOf(worstScroll);
        Row("100,000 files: slowest scroll step", WithSpread(scroll, 1), "", "", "<= 16 ms",
            scroll.most <= 16);
    }

    if (wanted("startup")) {
        // Both programs start in the same small folder, in turns.
        if (::chdir(small.c_str()) != 0)
            Fail("cannot enter " + small);
        PairedTimes startup;
        for (int i = 0; i < 2 * pairs; ++i) {
            if (i % 2 == 0) {
                startup.ours.push_back(TimeToFirstPaint(oursStartup));
                startup.reference.push_back(TimeToFirstPaint(minimalStartup));
            } else {
                startup.reference.push_back(TimeToFirstPaint(minimalStartup));
                startup.ours.push_back(TimeToFirstPaint(oursStartup));
            }
        }
        RatioRow("start-up to first paint", "Qt minimal", startup, 1.5);
    }
    return 0;
}
