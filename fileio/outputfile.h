#pragma once

#include "filehandle.h"
#include "pendingfile.h"

#include <optional>
#include <string>

namespace orbanex {

// Where a product other than a crop goes, written as cp writes a copy: a new or ordinary file
// as a PendingFile, complete under its name or not there at all; a character device or FIFO
// (a device such as NUL on Windows) in place; "-" to the standard output. Anything else (a
// folder, a block device) is refused with NotARegularFile.
class OutputFile {
public:
    // A new file is created with `permissions` (limited by the umask).
    explicit OutputFile(const std::string& path, unsigned permissions = 0666);

    const FileHandle& File() const;
    // Gives a new file its name; a stream's bytes are out already.
    void Commit();

private:
    std::optional<PendingFile> pending_;
    FileHandle stream_;
};

} // namespace orbanex
