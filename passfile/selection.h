#pragma once

#include "trimstate.h"

#include <string>

namespace orbanex {

// Selects the file `name` listed in `folder` (ending with "/", or empty for the working folder):
// sets DataFolder, SelectedName, SelectedExt, FileKind and LineCount, and leaves the rest of the
// state as it was. Throws FileError when the file cannot be counted, with the state untouched.
void SelectFile(TrimState& state, const std::string& folder, const std::string& name);

} // namespace orbanex
