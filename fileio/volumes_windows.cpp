/*
 * Lists the drive letters in use and matches a folder to one by its first two characters, ignoring
 * the letter's case.
 */
#include "volumes.h"

#include <cctype>
#include <windows.h>

namespace orbanex {

std::vector<std::string> ListVolumes()
{
    std::vector<std::string> volumes;
    const DWORD drives = ::GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter)
        if (drives & (1u << letter))
            volumes.push_back(std::string(1, static_cast<char>('A' + letter)) + ":\\");
    return volumes;
}

std::string VolumeOf(const std::string& folder, const std::vector<std::string>& volumes)
{
    for (const std::string& volume : volumes)
        if (folder.size() >= 2 && folder[1] == ':' &&
            std::toupper(static_cast<unsigned char>(folder[0])) == volume[0])
            return volume;
    // A folder with no listed drive letter, such as a network share, gets the first volume.
    return volumes.empty() ? std::string() : volumes.front();
}

} // namespace orbanex
