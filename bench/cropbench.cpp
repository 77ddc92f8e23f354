// Measures Orbanex against references run side by side on the same machine in the same run:
// crop throughput (window, command line, cp, dd), the window's responsiveness and memory during
// a crop, a folder of 100,000 files, and start-up. Prints one table; see docs/performance.md.
#include "ui/errorbox.h"
#include "ui/mainform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::int64_t kRecord = 15872;
constexpr std::int64_t kRecords = 67650; // 1 GiB
constexpr int kManyFiles = 100000;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Fail(const std::string& what)
{
    std::cerr << "cropbench: " << what << "\n";
    std::exit(1);
}

pid_t Spawn(const std::vector<std::string>& argv, int outFd = -1)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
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

// Wall time of a program run to its end, in milliseconds.
double TimeProcess(const std::vector<std::string>& argv)
{
    const auto started = Clock::now();
    Wait(Spawn(argv), argv[0]);
    return Milliseconds(Clock::now() - started);
}

// Wall time until a program writes its first byte: its first painted window.
double TimeToFirstPaint(const std::string& program)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        Fail("pipe");
    const auto started = Clock::now();
    const pid_t pid = Spawn({program}, pipeFds[1]);
    ::close(pipeFds[1]);
    char byte = 0;
    if (::read(pipeFds[0], &byte, 1) != 1)
        Fail(program + " painted nothing");
    const double took = Milliseconds(Clock::now() - started);
    ::close(pipeFds[0]);
    Wait(pid, program);
    return took;
}

// Lets the disk catch up between runs, so that no run pays for another's writing.
void Settle(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    ::syncfs(fd);
    ::close(fd);
}

long StatusKiB(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key + ":", 0) == 0)
            return std::stol(line.substr(key.size() + 1));
    return -1;
}

void MakeBigPass(const std::string& path)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::string chunk(kRecord * 64, '\0');
    for (std::int64_t done = 0; done < kRecords; done += 64) {
        for (std::size_t i = 0; i < chunk.size(); i += 4096)
            chunk[i] = static_cast<char>(done + i);
        out.write(chunk.data(), static_cast<std::streamsize>(
                                    kRecord * std::min<std::int64_t>(64, kRecords - done)));
    }
    if (!out.flush())
        Fail("cannot write " + path);
}

orbanex::TMainForm& StartWindowIn(const std::string& folder,
                                  std::unique_ptr<orbanex::TMainForm>& form)
{
    if (::chdir(folder.c_str()) != 0)
        Fail("cannot enter " + folder);
    form = std::make_unique<orbanex::TMainForm>();
    form->show();
    QApplication::processEvents();
    return *form;
}

QListView* FileList(orbanex::TMainForm& form)
{
    return form.findChild<QListView*>("FileList");
}

struct WindowCrop {
    double milliseconds = 0;
    double longestPassMs = 0;
    double extraPeakKiB = 0;
};

WindowCrop CropThroughWindow(const std::string& folder)
{
    std::unique_ptr<orbanex::TMainForm> owner;
    orbanex::TMainForm& form = StartWindowIn(folder, owner);
    QListView* list = FileList(form);
    list->setCurrentIndex(list->model()->index(0, 0));

    std::vector<Clock::time_point> passes;
    const auto connection =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                         [&passes] { passes.push_back(Clock::now()); });
    std::ofstream("/proc/self/clear_refs") << "5"; // restarts the peak resident size
    const long before = StatusKiB("VmRSS");
    passes.push_back(Clock::now());
    form.findChild<QPushButton*>("Crop")->click();
    passes.push_back(Clock::now());
    const long peak = StatusKiB("VmHWM");
    QObject::disconnect(connection);

    WindowCrop result;
    result.milliseconds = Milliseconds(passes.back() - passes.front());
    for (std::size_t i = 1; i < passes.size(); ++i)
        result.longestPassMs =
            std::max(result.longestPassMs, Milliseconds(passes[i] - passes[i - 1]));
    result.extraPeakKiB = static_cast<double>(peak - before);
    return result;
}

struct FolderTimes {
    double filterChangeMs = 0;
    double worstScrollMs = 0;
};

FolderTimes BrowseManyFiles(const std::string& folder)
{
    std::unique_ptr<orbanex::TMainForm> owner;
    orbanex::TMainForm& form = StartWindowIn(folder, owner);
    auto* filter = form.findChild<QComboBox*>("Ftype");
    QListView* list = FileList(form);

    FolderTimes times;
    const auto started = Clock::now();
    filter->setCurrentIndex(1);
    list->viewport()->repaint();
    times.filterChangeMs = Milliseconds(Clock::now() - started);
    if (list->model()->rowCount() != kManyFiles)
        Fail("the big folder did not list every file");

    QScrollBar* bar = list->verticalScrollBar();
    for (int step = 0; step < 200 && bar->value() < bar->maximum(); ++step) {
        const auto from = Clock::now();
        bar->setValue(bar->value() + 50 * bar->pageStep());
        list->viewport()->repaint();
        times.worstScrollMs = std::max(times.worstScrollMs, Milliseconds(Clock::now() - from));
    }
    return times;
}

void Row(const std::string& figure, const std::string& ours, const std::string& reference,
         const std::string& ratio, const std::string& goal, bool met)
{
    std::printf("| %-34s | %-12s | %-14s | %-6s | %-22s | %-4s |\n", figure.c_str(), ours.c_str(),
                reference.c_str(), ratio.c_str(), goal.c_str(), met ? "met" : "MISSED");
}

std::string Fixed(double value, const char* unit, int decimals = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f %s", decimals, value, unit);
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 5)
        Fail("usage: cropbench WORK_FOLDER ORBANEX_CROP STARTUP_ORBANEX STARTUP_MINIMAL [ROUNDS]");
    const std::string work = std::filesystem::absolute(argv[1]).string() + "/";
    const std::string cli = argv[2];
    const std::string oursStartup = argv[3];
    const std::string minimalStartup = argv[4];
    const int rounds = argc > 5 ? std::atoi(argv[5]) : 5;

    QApplication application(argc, argv);
    orbanex::ErrorBox::SetRecorder(
        [](const QString& text) { Fail("error box: " + text.toStdString()); });

    const std::string crops = work + "crops/";
    const std::string many = work + "many/";
    std::filesystem::create_directories(crops);
    std::filesystem::create_directories(many);
    const std::string pass = crops + "bench.hrp";
    if (!std::filesystem::exists(pass) || std::filesystem::file_size(pass) != kRecord * kRecords)
        MakeBigPass(pass);
    const std::string output = crops + "bench-1-" + std::to_string(kRecords - 1) + "-crop.hrp";
    Settle(crops);

    std::map<std::string, std::vector<double>> times;
    std::vector<double> longestPass;
    std::vector<double> extraPeak;
    // Each way of copying writes its file, which is removed and flushed before the next starts;
    // the order turns every round, so that none always follows the same one.
    const std::vector<std::pair<std::string, std::function<void()>>> ways{
        {"window",
         [&] {
             const WindowCrop window = CropThroughWindow(crops);
             times["window"].push_back(window.milliseconds);
             longestPass.push_back(window.longestPassMs);
             extraPeak.push_back(window.extraPeakKiB);
             std::filesystem::remove(output);
         }},
        {"cli",
         [&] {
             times["cli"].push_back(TimeProcess({cli, "--quiet", pass}));
             std::filesystem::remove(output);
         }},
        {"cp",
         [&] {
             times["cp"].push_back(TimeProcess({"cp", pass, crops + "cp.out"}));
             std::filesystem::remove(crops + "cp.out");
         }},
        {"dd",
         [&] {
             times["dd"].push_back(TimeProcess(
                 {"dd", "if=" + pass, "of=" + crops + "dd.out", "bs=15872", "status=none"}));
             std::filesystem::remove(crops + "dd.out");
         }},
    };
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < ways.size(); ++i) {
            ways[(i + static_cast<std::size_t>(round)) % ways.size()].second();
            Settle(crops);
        }

    if (!std::filesystem::exists(many + "099999.hrp"))
        for (int i = 0; i < kManyFiles; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%06d.hrp", i);
            std::ofstream(many + name);
        }
    std::vector<double> filterChange;
    std::vector<double> worstScroll;
    for (int round = 0; round < rounds; ++round) {
        const FolderTimes folder = BrowseManyFiles(many);
        filterChange.push_back(folder.filterChangeMs);
        worstScroll.push_back(folder.worstScrollMs);
    }

    // Both programs start in the same small folder.
    if (::chdir(crops.c_str()) != 0)
        Fail("cannot enter " + crops);
    for (int round = 0; round < 2 * rounds; ++round) {
        times["startup"].push_back(TimeToFirstPaint(oursStartup));
        times["minimal"].push_back(TimeToFirstPaint(minimalStartup));
    }

    const double cp = Median(times["cp"]);
    const double dd = Median(times["dd"]);
    const double window = Median(times["window"]);
    const double cliTime = Median(times["cli"]);
    const double startup = Median(times["startup"]);
    const double minimal = Median(times["minimal"]);
    const auto ratio = [](double a, double b) { return Fixed(a / b, "", 2); };

    std::printf("Medians of %d rounds; 1 GiB kind-1 pass, crop of all lines.\n\n", rounds);
    std::printf("| %-34s | %-12s | %-14s | %-6s | %-22s | %-4s |\n", "figure", "ours", "reference",
                "ratio", "goal", "");
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(36, '-').c_str(), std::string(14, '-').c_str(),
                std::string(16, '-').c_str(), std::string(8, '-').c_str(),
                std::string(24, '-').c_str(), std::string(6, '-').c_str());
    // cp copies the whole file with the kernel's copy_file_range: the limit for any crop.
    const std::string limit = "cp " + Fixed(cp, "ms");
    Row("crop, window path", Fixed(window, "ms"), limit, ratio(window, cp), "<= 1.15 x cp, < dd",
        window <= 1.15 * cp && window < dd);
    Row("crop, orbanex-crop", Fixed(cliTime, "ms"), limit, ratio(cliTime, cp), "<= 1.05 x cp, < dd",
        cliTime <= 1.05 * cp && cliTime < dd);
    Row("dd bs=15872 (for reference)", Fixed(dd, "ms"), limit, ratio(dd, cp), "", true);
    const double longest = *std::max_element(longestPass.begin(), longestPass.end());
    Row("longest gap between event passes", Fixed(longest, "ms", 1), "", "", "<= 16 ms",
        longest <= 16);
    const double peak = *std::max_element(extraPeak.begin(), extraPeak.end());
    Row("peak RSS during crop, over before", Fixed(peak, "KiB"), "", "", "<= 1024 KiB",
        peak <= 1024);
    const double change = Median(filterChange);
    Row("100,000 files: filter to painted", Fixed(change, "ms", 1), "", "", "<= 200 ms",
        change <= 200);
    const double scroll = *std::max_element(worstScroll.begin(), worstScroll.end());
    Row("100,000 files: slowest scroll step", Fixed(scroll, "ms", 1), "", "", "<= 16 ms",
        scroll <= 16);
    Row("start-up to first paint", Fixed(startup, "ms", 1), "Qt min " + Fixed(minimal, "ms", 1),
        ratio(startup, minimal), "<= 1.5 x minimal", startup <= 1.5 * minimal);
    return 0;
}
