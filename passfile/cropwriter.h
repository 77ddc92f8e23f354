#pragma once

#include "fileio/pendingfile.h"
#include "trimstate.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace orbanex {

// What the crop needs from its caller. Either may be left empty.
struct CropHooks {
    // Takes the progress, 0 to 100.
    std::function<void(int)> progress;
    // Called between two spans of records, from the thread that runs the crop; returning false
    // cancels the crop.
    std::function<bool()> pump;
};

// The crop was cancelled through CropHooks::pump; nothing was written.
class CropCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "Crop cancelled"; }
};

// Writes the header record of DataFolder + SelectedName followed by its lines start to end - 1
// under MakeCropName(state, SelectedName, suffix), replacing any file of that name. Records are
// copied in spans sized to take a few dozen milliseconds each; after each span the progress is that
// of the last line copied, (line - start + 1) * 100 / (end - start), so the last value is 100. When
// end <= start only the header is written and the progress stays 0.
//
// The output takes its name only once complete: on any failure or cancellation it is discarded
// and an earlier file of that name is left as it was. It has the source's permissions, limited by
// the umask, so a private pass stays private. Throws FileError or CropCancelled.
void CropFile(const TrimState& state, std::int32_t start, std::int32_t end,
              const std::string& suffix, const CropHooks& hooks);

// The same copy, written to `outputPath` rather than under the crop name in the source's folder.
// With KeepExisting the crop takes its name only if nothing stands there by the time it is
// complete; false tells that it did not, and nothing was written.
bool CropFileTo(const TrimState& state, std::int32_t start, std::int32_t end,
                const std::string& outputPath, const CropHooks& hooks,
                PendingFile::Placing placing = PendingFile::Placing::Replace);

} // namespace orbanex
