#include "elementfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <vector>

namespace orbanex {

namespace {

constexpr double kMsPerDay = 86400000.0;

struct Named {
    const char* spacecraft;
    int catalogNumber;
};

constexpr Named kSpacecraft[] = {
    {"NOAA-15", 25338}, {"NOAA-16", 26536}, {"NOAA-17", 27453}, {"NOAA-18", 28654},
    {"NOAA-19", 33591}, {"MetOp-A", 29499}, {"MetOp-B", 38771}, {"MetOp-C", 43689},
};

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The catalog number in columns 3 to 7 of a line 1 or 2; nothing on any other line.
std::optional<int> NumberOnLine(const std::string& line, char which)
{
    if (line.size() < 7 || line[0] != which || line[1] != ' ')
        return std::nullopt;
    try {
        return std::stoi(line.substr(2, 5));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

int CatalogNumberOf(const std::string& spacecraft)
{
    for (const Named& named : kSpacecraft)
        if (spacecraft == named.spacecraft)
            return named.catalogNumber;
    return 0;
}

std::vector<std::string> KnownSpacecraft()
{
    std::vector<std::string> names;
    for (const Named& named : kSpacecraft)
        names.emplace_back(named.spacecraft);
    return names;
}

bool HoldsElementSetFor(const std::string& text, const std::vector<int>& catalogNumbers)
{
    const std::vector<std::string> lines = LinesOf(text);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const auto first = NumberOnLine(lines[i], '1');
        if (first && NumberOnLine(lines[i + 1], '2') == first &&
            std::find(catalogNumbers.begin(), catalogNumbers.end(), *first) != catalogNumbers.end())
            return true;
    }
    return false;
}

ChosenElementSet ChooseElementSet(const std::string& text, int catalogNumber, double passMs)
{
    const std::vector<std::string> lines = LinesOf(text);
    std::optional<ChosenElementSet> nearest;
    std::vector<std::string> skipped;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const auto first = NumberOnLine(lines[i], '1');
        const auto second = NumberOnLine(lines[i + 1], '2');
        if (!first || !second || *first != catalogNumber || *second != catalogNumber)
            continue;
        try {
            const ElementSet elements = ParseElementSet(lines[i], lines[i + 1]);
            const double days = std::fabs(EpochMs(elements) - passMs) / kMsPerDay;
            if (!nearest || days < nearest->daysFromPass)
                nearest = ChosenElementSet{elements, days, {}};
        } catch (const ElementSetRefused& refused) {
            skipped.push_back("lines " + std::to_string(i + 1) + "-" + std::to_string(i + 2) +
                              ": " + refused.what());
        }
        ++i;
    }
    if (!nearest && !skipped.empty())
        throw ElementSetRefused(skipped.front());
    if (!nearest)
        throw ElementSetRefused("the element sets hold none for satellite " +
                                std::to_string(catalogNumber));
    nearest->skipped = std::move(skipped);
    if (nearest->daysFromPass > kRefusedDays) {
        // Tenths, so that 7.3 days is not shown as the 7 that are taken.
        char days[32];
        std::snprintf(days, sizeof days, "%.1f", nearest->daysFromPass);
        throw ElementSetRefused("the nearest element set of satellite " +
                                std::to_string(catalogNumber) + " is " + days +
                                " days from the pass; at most 7 are taken");
    }
    return *nearest;
}

} // namespace orbanex
