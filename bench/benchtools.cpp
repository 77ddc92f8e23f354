/*
 * Runs programs and callbacks, and measures their wall time or peak memory under repeatable disk
 * conditions. Programs start through Spawn, and each caller must then reap the child, through Wait
 * or by itself. RunPairs alternates two sides, calling Settle before each run so that earlier
 * writes do not slow it, and SpreadOf condenses the figures. Errors that are checked for end the
 * whole benchmark through Fail, so callers get no error values.
 */
#include "benchtools.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace orbanex::bench {

namespace {

// A descriptor of -1 leaves that stream as inherited. The copy made by dup2 loses close-on-exec,
// so a descriptor opened with O_CLOEXEC still reaches the child as its stdout or stderr.
pid_t Spawn(const std::vector<std::string>& argv, int outFd, int errFd = -1)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    if (errFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    // The argument list must end in a null pointer; the others point into `argv`, which has to
    // outlive the call.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0)
        Fail("cannot start " + argv[0]);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Wait(pid_t pid, const std::string& name)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Fail(name + " failed");
}

// Dirty and Writeback of /proc/meminfo, in KiB.
long UnwrittenKiB()
{
    std::ifstream meminfo("/proc/meminfo");
    long total = 0;
    for (std::string key; meminfo >> key;) {
        long value = 0;
        meminfo >> value;
        if (key == "Dirty:" || key == "Writeback:")
            total += value;
        // Skips the unit and the line's end, or "kB" would be read as the next key.
        meminfo.ignore(64, '\n');
    }
    return total;
}

} // namespace

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void Fail(const std::string& what)
{
    std::cerr << "cropbench: " << what << "\n";
    std::exit(1);
}

double TimeProcess(const std::vector<std::string>& argv, bool discardOutput)
{
    const int discard = discardOutput ? ::open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
    const auto started = Clock::now();
    // The time spans starting the process, its run and its exit; /dev/null is opened before the
    // clock starts.
    Wait(Spawn(argv, discard), argv[0]);
    const double milliseconds = Milliseconds(Clock::now() - started);
    if (discard >= 0)
        ::close(discard);
    return milliseconds;
}

double TimeRunThatMayFail(const std::vector<std::string>& argv)
{
    const int discard = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const auto started = Clock::now();
    // Not through Wait, which would end the benchmark at a non-zero exit status.
    int status = 0;
    ::waitpid(Spawn(argv, discard, discard), &status, 0);
    const double milliseconds = Milliseconds(Clock::now() - started);
    ::close(discard);
    if (!WIFEXITED(status))
        Fail(argv[0] + " was stopped by a signal");
    return milliseconds;
}

void DropFromPageCache(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        Fail("cannot open " + path);
    ::fdatasync(fd);
    // Dirty pages are not dropped, hence the sync before this. A length of 0 means up to the end
    // of the file.
    const int result = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
    if (result != 0)
        Fail("cannot drop " + path + " from the page cache");
}

// Measured by GNU time from a process of its own: a program started from this one, however
// started, would carry this one's peak over into its own (Linux keeps the peak across exec).
double PeakOfProcessKiB(const std::vector<std::string>& argv)
{
    char report[] = "/tmp/orbanex-peak-XXXXXX";
    const int reportFd = ::mkstemp(report);
    if (reportFd < 0)
        Fail("cannot make a file for the memory figure");
    ::close(reportFd);
    // GNU time opens the report by its name and writes the peak resident size there in KiB, apart
    // from the program's own output.
    std::vector<std::string> timed{"/usr/bin/time", "-f", "%M", "-o", report};
    timed.insert(timed.end(), argv.begin(), argv.end());
    const int discard = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = Spawn(timed, discard);
    ::close(discard);
    Wait(pid, argv[0]);
    double peak = 0;
    std::ifstream(report) >> peak;
    ::unlink(report);
    if (peak <= 0)
        Fail("no memory figure for " + argv[0]);
    return peak;
}

double TimeToFirstPaint(const std::string& program)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        Fail("pipe");
    const auto started = Clock::now();
    // The parent's write end is closed right after this: while it stayed open, a program that
    // exits without writing would leave the read below waiting forever instead of returning 0.
    const pid_t pid = Spawn({program}, pipeFds[1]);
    ::close(pipeFds[1]);
    char byte = 0;
    if (::read(pipeFds[0], &byte, 1) != 1)
        Fail(program + " painted nothing");
    // Taken before Wait, so that the program's shutdown is not counted.
    const double took = Milliseconds(Clock::now() - started);
    ::close(pipeFds[0]);
    Wait(pid, program);
    return took;
}

void Settle(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ::syncfs(fd);
    ::close(fd);
    // The figure covers the whole machine, so other programs may keep it above 16 MiB; the wait
    // gives up after 100 x 20 ms = 2 s.
    for (int i = 0; i < 100 && UnwrittenKiB() > 16 * 1024; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Measured here: right after a sync of a gibibyte a copy could take four times as long as a
    // second and a half later, whoever ran it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
}

// Needs at least one value. Sorts its own copy, so the caller's order, which pairs the runs, is
// kept. An even count takes the mean of the middle two: 1, 2, 4, 9 gives 3.
Spread SpreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
}

PairedTimes RunPairs(int pairs, const std::string& settleFolder,
                     const std::function<void()>& prepare, const std::function<double()>& ours,
                     const std::function<double()>& reference)
{
    PairedTimes times;
    const auto run = [&](const std::function<double()>& side, std::vector<double>& into) {
        // Before Settle, so that what removing the old output leaves to write is settled too.
        prepare();
        Settle(settleFolder);
        into.push_back(side());
    };
    // A pair that is not counted first, so that neither side pays for starting cold.
    PairedTimes warmUp;
    // Each callback thus runs `pairs` + 1 times; one that records figures of its own records the
    // warm-up as well.
    run(ours, warmUp.ours);
    run(reference, warmUp.reference);
    for (int pair = 0; pair < pairs; ++pair) {
        // Whichever side goes first, each pair adds one time to both vectors, so equal indexes
        // stay one pair.
        if (pair % 2 == 0) {
            run(ours, times.ours);
            run(reference, times.reference);
        } else {
            run(reference, times.reference);
            run(ours, times.ours);
        }
    }
    // Clears up after the last run, which no later run would do.
    prepare();
    return times;
}

} // namespace orbanex::bench
