#pragma once

#include "fileio/pendingfile.h"
#include "passfile/passlayout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orbanex {

// Bytes to write over a crop once its records are copied.
struct BytePatch {
    std::int64_t offset = 0;
    std::string bytes;
};

// One crop: the source and its layout, lines start to end - 1, where the crop goes and how it
// takes its name, and any changes to its bytes.
struct CropRequest {
    std::string source;
    PassLayout layout;
    std::int32_t start = 0;
    std::int32_t end = 0;
    std::string output;
    PendingFile::Placing placing = PendingFile::Placing::Replace;
    std::vector<BytePatch> patches;
    // The source as its layout was read, when that was a while ago: a file replaced or changed
    // since then is not cropped with a layout that may no longer be its own.
    std::optional<FileIdentity> planned;
};

} // namespace orbanex
