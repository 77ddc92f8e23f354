/*
 * Both constructors keep the final path, derive its folder and leave the making of the file to
 * Create.
 */
#include "pendingfile.h"

#include "paths.h"

#include <utility>

namespace orbanex {

// folder_ is derived from the member because the parameter has been moved from; this relies on
// finalPath_ being declared before folder_.
PendingFile::PendingFile(std::string finalPath, unsigned permissions, Naming naming)
    : finalPath_(std::move(finalPath))
    , folder_(FolderOf(finalPath_))
{
    // Serves this one file and is gone when the constructor returns.
    PlaceChecker places;
    Create(permissions, places, naming);
}

PendingFile::PendingFile(std::string finalPath, unsigned permissions, PlaceChecker& places,
                         Naming naming)
    : finalPath_(std::move(finalPath))
    , folder_(FolderOf(finalPath_))
{
    Create(permissions, places, naming);
}

} // namespace orbanex
