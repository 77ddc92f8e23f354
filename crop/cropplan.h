#pragma once

#include "croprequest.h"
#include "passfile/passdescription.h"

#include <cstdint>
#include <string>

namespace orbanex {

// The crop of a pass's lines start to end - 1, as the window and orbanex-crop both make it: its
// layout, and its name (stem, range and CropSuffix) in the pass's folder or, when given, in
// `outputFolder`, replacing any file of that name. A source that is no longer the file `pass`
// describes (replaced or changed since) is not cropped with it.
CropRequest PlanCrop(const PassDescription& pass, std::int32_t start, std::int32_t end,
                     const std::string& outputFolder = {});

} // namespace orbanex
