#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace orbanex::bench {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration);

[[noreturn]] void Fail(const std::string& what);

// A program run to its end, its output thrown away when asked; its wall time in milliseconds.
double TimeProcess(const std::vector<std::string>& argv, bool discardOutput = false);

// The same for a run over many passes, some of which fail as a user's would (passes a region
// crop finds missing the region): its output and errors thrown away, whatever status it exits
// with but a signal's.
double TimeRunThatMayFail(const std::vector<std::string>& argv);

// The file's pages out of the page cache, so that the next read of it comes from the disk.
void DropFromPageCache(const std::string& path);

// A program run to its end, its output thrown away; the most memory it held, in KiB.
double PeakOfProcessKiB(const std::vector<std::string>& argv);

// Wall time until a program writes its first byte: its first painted window.
double TimeToFirstPaint(const std::string& program);

// Waits until the file system holding `folder` has written everything out and the disk has had
// a moment to finish what writing leaves behind (freeing and discarding blocks), so that no run
// pays for the one before it.
void Settle(const std::string& folder);

// The median and the range of a set of measurements.
struct Spread {
    double median = 0;
    double least = 0;
    double most = 0;
};
Spread SpreadOf(std::vector<double> values);

// Two ways of doing one job, measured in pairs after one pair not counted: each pair runs both,
// in turns of order, with the file system settled before every run. `prepare` runs before each run,
// untimed (it removes the previous output so that every run writes new files).
struct PairedTimes {
    std::vector<double> ours;
    std::vector<double> reference;
};
PairedTimes RunPairs(int pairs, const std::string& settleFolder,
                     const std::function<void()>& prepare, const std::function<double()>& ours,
                     const std::function<double()>& reference);

} // namespace orbanex::bench
