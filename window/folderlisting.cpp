/*
 * Lists the files of a folder that fit at least one of several masks, in an order that ignores
 * ASCII case. ListPassFiles tests the names with MatchesMask, which lowers both sides before
 * WildcardMatch compares them byte by byte.
 */
#include "folderlisting.h"

#include "fileio/folders.h"
#include "passfile/asciicase.h"

#include <algorithm>

namespace orbanex {

namespace {

// Classic wildcard matching with backtracking to the last "*"; names and masks are already
// lower case.
bool WildcardMatch(const std::string& name, const std::string& mask)
{
    std::size_t n = 0;
    std::size_t m = 0;
    std::size_t starAt = std::string::npos;
    std::size_t nameAtStar = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            // The star stands for nothing at first; its place is kept for a later mismatch to
            // return to.
            starAt = m++;
            nameAtStar = n;
        } else if (starAt != std::string::npos) {
            // Gives the last star one more character and retries the mask after it: "aab" against
            // "*ab" fails at the second "a", restarts there and matches.
            m = starAt + 1;
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    // With the name used up, only stars may remain in the mask.
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

} // namespace

bool MatchesMask(const std::string& name, const std::string& mask)
{
    if (mask == "*.*")
        return true;
    return WildcardMatch(AsciiLower(name), AsciiLower(mask));
}

std::vector<std::string> ListPassFiles(const std::string& folder,
                                       const std::vector<std::string>& masks)
{
    // Sorted by lower-case key, computed once per name: folders may hold a hundred thousand.
    std::vector<std::pair<std::string, std::string>> keyed;
    for (std::string& name : ListFolder(folder, EntryKind::File)) {
        const auto matches = [&name](const std::string& mask) { return MatchesMask(name, mask); };
        // std::move is only a cast, so AsciiLower still reads the full name before the pair takes
        // it.
        if (std::any_of(masks.begin(), masks.end(), matches))
            keyed.emplace_back(AsciiLower(name), std::move(name));
    }
    // Equal keys are ordered by the name itself, so names differing only in case keep a fixed
    // order.
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> names;
    names.reserve(keyed.size());
    for (auto& [key, name] : keyed)
        names.push_back(std::move(name));
    return names;
}

} // namespace orbanex
