#pragma once

#include "fileio/filehandle.h"
#include "filekind.h"

#include <cstdint>
#include <string>

namespace orbanex {

// How a pass file's bytes divide into a header and lines, read from its content. Where the
// content does not clearly say otherwise, the header is one record and line n is record n.
struct PassLayout {
    FileKind kind = FileKind::None;
    std::int64_t recordSize = 0;
    // The 512-byte archive header a CLASS order puts before a level-1b header record.
    std::int64_t archiveHeaderBytes = 0;
    // A level-1b header states how many records it takes; HRPT frame files have none.
    std::int32_t headerRecords = 1;
    // The header names a level-1b data set (or an archive header says level 1b).
    bool level1b = false;
    // Copied in front of the lines of every crop: archive header and header records.
    std::int64_t headerBytes = 0;
    // Where line 1 starts. Without a header record every record is a line: line 1 is record 0.
    std::int64_t firstLineOffset = 0;
    // Whole line records; -1 when the file is too short for its header.
    std::int32_t lineCount = -1;
    // Bytes after the last whole record, never copied.
    std::int64_t partialBytes = 0;

    std::int64_t LineOffset(std::int64_t line) const
    {
        return firstLineOffset + (line - 1) * recordSize;
    }
};

// Whether the bytes begin with the 60-bit HRPT minor frame sync, MSB first:
// A1 16 FD 71 9D 83 C9, then a byte whose high nibble is 5.
bool BeginsWithFrameSync(const std::string& bytes);

// The layout of an open pass file of the given kind (one of the four). A frame file (kind 4) has
// no header record when its first record carries the frame sync, give or take a few bit errors,
// whatever follows it. A file with more lines than an int32_t holds is "File too large".
PassLayout ReadLayout(const FileHandle& file, FileKind kind);

} // namespace orbanex
