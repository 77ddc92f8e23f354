/*
 * Passes the bytes through untouched both ways, so names that are not UTF-8 survive.
 */
#include "foldertext.h"

namespace orbanex {

std::string FolderForSettings(const std::string& folder)
{
    return folder;
}

std::string FolderFromSettings(const std::string& line)
{
    return line;
}

} // namespace orbanex
