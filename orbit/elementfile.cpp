/*
 * Indexes a text of two-line element sets by satellite and picks the set nearest in time to a
 * pass. Construction only finds where each pair of lines starts; SetsOf parses one satellite's
 * pairs when first asked and keeps them, and Choose compares their epochs with the pass. The lines
 * and their index stay as built, so only the parsed sets need the mutex.
 */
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
        // Blank lines are kept too, so that an index plus one is the line's number in the file.
        lines.push_back(line);
    }
    return lines;
}

// The catalog number in columns 3 to 7 of a line 1 or 2; nothing on any other line.
std::optional<int> NumberOnLine(const std::string& line, char which)
{
    if (line.size() < 7 || line[0] != which || line[1] != ' ')
        return std::nullopt;
    // stoi throws when the columns hold no number; that makes the line an ordinary one instead of
    // ending the read.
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

// A satellite's sets as they were parsed: the sound ones with their epochs, and why the others
// could not be read, in the order of the file.
struct ElementFile::Sets {
    std::vector<std::pair<ElementSet, double>> sound;
    std::vector<std::string> skipped;
};

ElementFile::ElementFile(const std::string& text)
    : lines_(LinesOf(text))
{
    // Written as i + 1 < size because size - 1 would wrap round for an empty file.
    for (std::size_t i = 0; i + 1 < lines_.size(); ++i) {
        const auto first = NumberOnLine(lines_[i], '1');
        // A second line that is missing its number compares unequal to the first, so it fails here
        // like one of another satellite.
        if (!first || NumberOnLine(lines_[i + 1], '2') != first)
            continue;
        starts_[*first].push_back(i);
        // Steps over the pair's second line: name, 1, 2, name, 1, 2 gives starts 1 and 4.
        ++i;
    }
}

// Defined here, where Sets is complete, as the map's unique_ptrs must be able to delete it.
ElementFile::~ElementFile() = default;

bool ElementFile::Holds(const std::vector<int>& catalogNumbers) const
{
    return std::any_of(catalogNumbers.begin(), catalogNumbers.end(),
                       [this](int number) { return starts_.contains(number); });
}

// The reference outlives the lock: map entries do not move, and a filled one is never replaced.
const ElementFile::Sets& ElementFile::SetsOf(int catalogNumber) const
{
    const std::lock_guard<std::mutex> hold(parsing_);
    // A new entry is a null pointer, meaning not parsed yet; a satellite without any lines gets an
    // empty Sets.
    auto& sets = parsed_[catalogNumber];
    if (sets)
        return *sets;
    auto made = std::make_unique<Sets>();
    if (const auto starts = starts_.find(catalogNumber); starts != starts_.end())
        for (const std::size_t i : starts->second) {
            try {
                const ElementSet elements = ParseElementSet(lines_[i], lines_[i + 1]);
                made->sound.emplace_back(elements, EpochMs(elements));
            } catch (const ElementSetRefused& refused) {
                made->skipped.push_back("lines " + std::to_string(i + 1) + "-" +
                                        std::to_string(i + 2) + ": " + refused.what());
            }
        }
    // Stored only when complete, so an exception that escapes the loop leaves the entry null and
    // the next call parses again.
    sets = std::move(made);
    return *sets;
}

ElementFile::Chosen ElementFile::Choose(int catalogNumber, double passMs) const
{
    const Sets& sets = SetsOf(catalogNumber);
    // Tested before the plain empty case, so that unreadable sets are not reported as absent. Past
    // both tests there is at least one sound set, which the dereference of nearest relies on.
    if (sets.sound.empty() && !sets.skipped.empty())
        throw ElementSetRefused(sets.skipped.front());
    if (sets.sound.empty())
        throw ElementSetRefused("the element sets hold none for satellite " +
                                std::to_string(catalogNumber));
    const auto days = [passMs](const std::pair<ElementSet, double>& set) {
        // Either side of the pass counts alike: an epoch 1.5 days after beats one 2 days before.
        return std::fabs(set.second - passMs) / kMsPerDay;
    };
    // The first of equally near sets, as the file gives them.
    const auto nearest =
        std::min_element(sets.sound.begin(), sets.sound.end(),
                         [&](const auto& a, const auto& b) { return days(a) < days(b); });
    Chosen chosen{nearest->first, days(*nearest), sets.skipped};
    if (chosen.daysFromPass > kRefusedDays) {
        // Tenths, so that 7.3 days is not shown as the 7 that are taken.
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.1f", chosen.daysFromPass);
        // The limit is written out in this message, so a change to kRefusedDays must be made here
        // too.
        throw ElementSetRefused("the nearest element set of satellite " +
                                std::to_string(catalogNumber) + " is " + shown +
                                " days from the pass; at most 7 are taken");
    }
    return chosen;
}

ChosenElementSet ChooseElementSet(const std::string& text, int catalogNumber, double passMs)
{
    // The result holds its own copies, so it stays valid after the temporary ElementFile is gone.
    return ElementFile(text).Choose(catalogNumber, passMs);
}

} // namespace orbanex
