/*
 * Cuts a packed filter text into entries, first at "|" and then, within each mask field, at ";".
 */
#include "filterlist.h"

#include <sstream>

namespace orbanex {

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    return parts;
}

} // namespace

std::vector<FilterEntry> ParseFilter(const std::string& filter)
{
    const std::vector<std::string> fields = Split(filter, '|');
    std::vector<FilterEntry> entries;
    // Fields go in pairs, description then masks; a last description without a mask field is
    // dropped.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2)
        entries.push_back({fields[i], Split(fields[i + 1], ';')});
    return entries;
}

} // namespace orbanex
