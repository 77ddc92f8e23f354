/*
 * Reduces what IdentityAt finds to volume and file number, so that size and time play no part in
 * comparing folders.
 */
#include "folders.h"

namespace orbanex {

std::optional<FolderId> IdentifyFolder(const std::string& folder)
{
    const auto identity = IdentityAt(folder);
    if (!identity)
        return std::nullopt;
    return FolderId{identity->volume, identity->file};
}

} // namespace orbanex
