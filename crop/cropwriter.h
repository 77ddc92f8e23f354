#pragma once

#include "croprequest.h"
#include "fileio/placechecker.h"

#include <exception>
#include <functional>
#include <stdexcept>

namespace orbanex {

// What the crop needs from its caller. Any may be left empty.
struct CropHooks {
    // Takes the progress, 0 to 100.
    std::function<void(int)> progress;
    // Called between two spans of records, from the thread that runs the crop; returning false
    // cancels the crop.
    std::function<bool()> pump;
    // The checker of a run that has looked at its outputs' places already; without one the crop
    // looks at the output's place itself.
    PlaceChecker* places = nullptr;
};

// The crop was cancelled through CropHooks::pump; nothing was written.
class CropCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "Crop cancelled"; }
};

// The source is no longer the file the request was planned on; nothing was written.
class SourceChanged : public std::runtime_error {
public:
    SourceChanged()
        : std::runtime_error("changed since its layout was read; not cropped")
    {
    }
};

// Writes the source's header (as its layout has it: none for frames without a header record)
// followed by its lines start to end - 1, then the request's patches. Records are copied in spans
// sized to take a few dozen milliseconds each; after each span the progress is that of the last
// line copied, (line - start + 1) * 100 / (end - start), so the last value is 100. When
// end <= start only the header is written and the progress stays 0.
//
// The output takes its name only once complete: on any failure or cancellation it is discarded
// and an earlier file of that name is left as it was. It has the source's permissions, limited by
// the umask, so a private pass stays private. With KeepExisting the crop takes its name only if
// nothing stands there by the time it is complete; false tells that it did not, and nothing was
// written. Throws FileError, SourceChanged or CropCancelled.
bool CropFile(const CropRequest& request, const CropHooks& hooks);

} // namespace orbanex
