/*
 * Takes the first folder that holds the help file; an empty folder list gives the bare file name,
 * a relative path.
 */
#include "helpfile.h"

#include "fileio/folders.h"
#include "fileio/paths.h"

namespace orbanex {

std::string FindHelpFile(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        const std::string path = WithSeparator(folder) + kHelpFileName;
        if (PathExists(path))
            return path;
    }
    return folders.empty() ? kHelpFileName : WithSeparator(folders.front()) + kHelpFileName;
}

} // namespace orbanex
