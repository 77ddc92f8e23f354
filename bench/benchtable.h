#pragma once

#include "benchtools.h"

#include <string>
#include <vector>

namespace orbanex::bench {

// Everything in a folder but the named files: the outputs of earlier runs.
void Empty(const std::string& folder, const std::vector<std::string>& keep = {});

// A figure with `decimals` decimals, and a spread as "median (least-most)".
std::string Ms(double value, int decimals = 0);
std::string WithSpread(const Spread& spread, int decimals = 0);

// The table the benchmarks print: its header, and one row, "met" or "MISSED" against its goal
// (none when `goal` is empty).
void Header();
void Row(const std::string& figure, const std::string& ours, const std::string& reference,
         const std::string& ratio, const std::string& goal, bool met);
// Ours against the reference: the ratio of the medians, and the range of the pairs' ratios; no
// goal when `goal` is 0.
void RatioRow(const std::string& figure, const std::string& reference, const PairedTimes& times,
              double goal);

} // namespace orbanex::bench
