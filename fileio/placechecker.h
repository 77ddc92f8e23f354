#pragma once

#include <map>
#include <optional>
#include <string>

namespace orbanex {

// Finds the FileError that creating a file at a path would end in, so that it comes before any
// work: a folder that is missing or not writable, a name too long for the file system, a folder
// standing at the name (on Windows also a read-only file there, or one held open elsewhere,
// which Windows does not let be replaced). A folder or path found fit is not looked at again by the
// same checker, so a batch of files into one folder pays for its checks once, and a run that checks
// all its outputs before writing any does not pay again when it writes them.
class PlaceChecker {
public:
    // Whether something stood at the path when the checker first looked there.
    bool Check(const std::string& path);

#ifndef _WIN32
    // Whether a file made without a name can be given one later: that goes through /proc, which a
    // chroot or a minimal container may lack. Looked at once per checker.
    bool UnnamedFilesCanBeNamed();
#endif

private:
    std::map<std::string, long> longestNameIn_; // of the folders found writable
    std::map<std::string, bool> fitPaths_;      // and whether something stood there
#ifndef _WIN32
    std::optional<bool> unnamedFilesCanBeNamed_;
#endif
};

} // namespace orbanex
