#pragma once

#include <map>
#include <string>

namespace orbanex {

// Finds the FileError that creating a file at a path would end in, so that it comes before any
// work: a folder that is missing or not writable, a name too long for the file system, a folder
// standing at the name. A folder found fit is not looked at again by the same checker, so a batch
// of files into one folder pays for its checks once.
class PlaceChecker {
public:
    void Check(const std::string& path);

private:
    std::map<std::string, long> longestNameIn_; // of the folders found writable
};

} // namespace orbanex
