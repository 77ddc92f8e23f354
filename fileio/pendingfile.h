#pragma once

#include "filehandle.h"
#include "placechecker.h"

#include <string>

namespace orbanex {

// A new file that takes its final name only once it is complete. Until Commit() it has no name
// (O_TMPFILE) or, where that file could not be given a name later (a file system without unnamed
// files, no /proc, Windows), a hidden temporary one in the same folder. Destroyed without Commit(),
// it leaves nothing behind; a file already standing under the final name is untouched until
// Commit() replaces it in one rename. A symbolic link at the final name is itself replaced, never
// written through.
class PendingFile {
public:
    // AlwaysNamed takes the path of file systems without unnamed files.
    enum class Naming { UnnamedWherePossible, AlwaysNamed };
    enum class Placing { Replace, KeepExisting };

    // The file is created with `permissions` (limited by the umask, as any new file; Windows gives
    // it the folder's access lists instead). Everything that can be known about the final name
    // beforehand is checked first (see PlaceChecker).
    explicit PendingFile(std::string finalPath, unsigned permissions = 0666,
                         Naming naming = Naming::UnnamedWherePossible);
    // The same with the caller's checker, which a batch of files shares: what it found about a
    // folder or a name is not looked at again.
    PendingFile(std::string finalPath, unsigned permissions, PlaceChecker& places,
                Naming naming = Naming::UnnamedWherePossible);
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile();

    const FileHandle& File() const { return file_; }

    // Closes the file and moves it to the final name. With KeepExisting it takes the name only if
    // nothing stands there (a dangling symbolic link counts), in one step, and otherwise returns
    // false and leaves nothing behind.
    bool Commit(Placing placing = Placing::Replace);

private:
    void Create(unsigned permissions, PlaceChecker& places, Naming naming);

    std::string finalPath_;
    std::string folder_;
    std::string tempPath_; // empty while the file has no name
    FileHandle file_;
};

} // namespace orbanex
