#pragma once

#include "filehandle.h"

#include <string>

namespace orbanex {

// A new file that takes its final name only once it is complete. Until Commit() it has no name
// (O_TMPFILE) or, where the file system cannot do that, a hidden temporary one in the same
// folder. Destroyed without Commit(), it leaves nothing behind; a file already standing under the
// final name is untouched until Commit() replaces it in one rename. A symbolic link at the final
// name is itself replaced, never written through.
class PendingFile {
public:
    // AlwaysNamed takes the path of file systems without unnamed files.
    enum class Naming { UnnamedWherePossible, AlwaysNamed };

    explicit PendingFile(std::string finalPath, Naming naming = Naming::UnnamedWherePossible);
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    const FileHandle& File() const { return file_; }

    // Closes the file and moves it to the final name.
    void Commit();

private:
    void CreateUnderTemporaryName();
    void LinkUnderTemporaryName();

    std::string finalPath_;
    std::string folder_;
    std::string tempPath_; // empty while the file has no name
    FileHandle file_;
};

} // namespace orbanex
