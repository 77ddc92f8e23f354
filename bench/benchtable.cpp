/*
 * Prints the benchmarks' results to stdout as a Markdown table, and empties the folders that runs
 * write to. Header goes first, then one call for each row. RatioRow turns paired times into texts
 * through SpreadOf, WithSpread and Ms, and hands them to Row with its verdict.
 */
#include "benchtable.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace orbanex::bench {

void Empty(const std::string& folder, const std::vector<std::string>& keep)
{
    // Only the last part of each path is compared, so `keep` holds bare names; a subfolder not
    // named goes with all it holds.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (std::find(keep.begin(), keep.end(), entry.path().filename()) == keep.end())
            std::filesystem::remove_all(entry.path());
}

std::string Ms(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string WithSpread(const Spread& spread, int decimals)
{
    return Ms(spread.median, decimals) + " (" + Ms(spread.least, decimals) + "-" +
           Ms(spread.most, decimals) + ")";
}

void Header()
{
    std::printf("| %-36s | %-22s | %-26s | %-18s | %-14s | %-6s |\n", "figure", "ours, ms",
                "reference, ms", "ratio", "goal", "");
    // Dashes cover a column and the space on either side: 36 + 2 = 38. Row repeats these widths.
    std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(38, '-').c_str(), std::string(24, '-').c_str(),
                std::string(28, '-').c_str(), std::string(20, '-').c_str(),
                std::string(16, '-').c_str(), std::string(8, '-').c_str());
}

void Row(const std::string& figure, const std::string& ours, const std::string& reference,
         const std::string& ratio, const std::string& goal, bool met)
{
    std::printf("| %-36s | %-22s | %-26s | %-18s | %-14s | %-6s |\n", figure.c_str(), ours.c_str(),
                reference.c_str(), ratio.c_str(), goal.c_str(),
                goal.empty() ? ""
                : met        ? "met"
                             : "MISSED");
    std::fflush(stdout);
}

void RatioRow(const std::string& figure, const std::string& reference, const PairedTimes& times,
              double goal)
{
    std::vector<double> ratios;
    // Index i must be the same pair on both sides, as RunPairs fills them.
    for (std::size_t i = 0; i < times.ours.size(); ++i)
        ratios.push_back(times.ours[i] / times.reference[i]);
    const Spread ours = SpreadOf(times.ours);
    const Spread theirs = SpreadOf(times.reference);
    const Spread pairs = SpreadOf(ratios);
    // The median of the pairs' ratios: a few slow runs on one side move the ratio of the medians.
    const double ratio = pairs.median;
    // The unrounded ratio is judged: 1.052 prints as 1.05 and still misses a goal of 1.05.
    Row(figure, WithSpread(ours), reference + " " + WithSpread(theirs),
        Ms(ratio, 2) + " (" + Ms(pairs.least, 2) + "-" + Ms(pairs.most, 2) + ")",
        goal > 0 ? "<= " + Ms(goal, 2) + " x" : "", ratio <= goal);
}

} // namespace orbanex::bench
