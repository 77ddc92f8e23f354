#pragma once

#include <cstdint>
#include <string>

namespace orbanex {

// A pass file is a run of fixed-size records: record 0 the header, record n (n >= 1) scan line n.
// Its kind, a code 1 to 4, follows from the extension and fixes the record size; None (0) until a
// file is selected.
enum class FileKind {
    None = 0,
    Standard = 1,  // .hrp, the raw CLASS extensions and any other
    Dundee = 2,    // .l1b
    Smis = 3,      // .l1f
    Eumetcast = 4, // .hpt
};

// The kind's code, as the descriptions show it.
constexpr int CodeOf(FileKind kind)
{
    return static_cast<int>(kind);
}

// Kinds 1 and 2 hold level-1b records, 15872 bytes each.
bool HasLevel1bRecords(FileKind kind);

// Record size in bytes; the caller passes one of the four kinds.
std::int64_t RecordSize(FileKind kind);

// The extension of a listed name, from its last dot (the final character is never taken for
// one) to the end: "noaa.17.hrp" -> ".hrp", "a.b." -> ".b.". Empty when there is no such dot.
std::string ExtensionOf(const std::string& name);

// The kind for an extension, ignoring letter case: ".L1F" is as much kind 3 as ".l1f".
FileKind KindForExt(const std::string& ext);

} // namespace orbanex
