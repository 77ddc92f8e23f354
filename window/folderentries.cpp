/*
 * Builds the folder list by walking the current path down from its root, one open entry for each
 * name, then appending the sorted sub-folders one step deeper. The root's length bounds both the
 * trimming of separators and the walk.
 */
#include "folderentries.h"

#include "fileio/folders.h"
#include "fileio/paths.h"
#include "passfile/asciicase.h"

#include <algorithm>

namespace orbanex {

namespace {

std::vector<std::string> SortedSubfolders(const std::string& folder)
{
    std::vector<std::string> names;
    try {
        names = ListFolder(folder, EntryKind::Folder);
    } catch (const std::exception&) {
        return {};
    }
    // Names that differ only in case compare equal, so their order among themselves is not fixed.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return AsciiLower(a) < AsciiLower(b);
    });
    return names;
}

} // namespace

std::string WithoutSeparator(const std::string& folder)
{
    std::string without = folder;
    while (without.size() > RootLength(without) &&
           std::string(kPathSeparators).find(without.back()) != std::string::npos)
        without.pop_back();
    return without;
}

std::vector<FolderEntry> FolderEntries(const std::string& folder)
{
    const std::string current = WithoutSeparator(folder);
    const std::size_t root = RootLength(current);
    std::vector<FolderEntry> entries{{current.substr(0, root), current.substr(0, root), 0, true}};
    std::string path = current.substr(0, root);
    for (std::size_t from = root; from < current.size();) {
        // After the last name no separator is found; the path's length stands in, which also ends
        // the loop.
        const std::size_t separator =
            std::min(current.find_first_of(kPathSeparators, from), current.size());
        const std::string name = current.substr(from, separator - from);
        path = WithSeparator(path) + name;
        entries.push_back({name, path, entries.back().depth + 1, true});
        from = separator + 1;
    }
    // For /home/ann the root has depth 0, "ann" 2 and its sub-folders 3.
    const int depth = entries.back().depth + 1;
    for (const std::string& name : SortedSubfolders(current))
        entries.push_back({name, WithSeparator(current) + name, depth, false});
    return entries;
}

} // namespace orbanex
