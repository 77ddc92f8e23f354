#pragma once

#include <cstdint>
#include <string>

namespace orbanex {

// A pass file is a run of fixed-size records: record 0 the header, record n (n >= 1) scan line n.
// Its kind, a code 1 to 4, follows from the extension and fixes the record size.
constexpr int kKindStandard = 1;  // .hrp, the raw CLASS extensions and any other
constexpr int kKindDundee = 2;    // .l1b
constexpr int kKindSmis = 3;      // .l1f
constexpr int kKindEumetcast = 4; // .hpt

// Kinds 1 and 2 hold level-1b records, 15872 bytes each.
bool HasLevel1bRecords(int kind);

// Record size in bytes; the caller passes one of the four kinds.
std::int64_t RecordSize(int kind);

// The extension of a listed name, from its last dot (the final character is never taken for
// one) to the end: "noaa.17.hrp" -> ".hrp", "a.b." -> ".b.". Empty when there is no such dot.
std::string ExtensionOf(const std::string& name);

// The kind for an extension, ignoring letter case: ".L1F" is as much kind 3 as ".l1f".
int KindForExt(const std::string& ext);

} // namespace orbanex
