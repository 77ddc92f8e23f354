#pragma once

#include "passfile/filekind.h"

#include <cstdint>
#include <string>

namespace orbanex {

// The window's record of the current selection and range: empty texts and zeros at start.
// Folders end with the system's separator ("/", on Windows "\") so that a name can be appended
// directly.
struct TrimState {
    std::string StartFolder;  // working folder at start-up: home of the settings and help files
    std::string DataFolder;   // folder of the selected file
    std::string SelectedName; // as listed, without folder
    std::string SelectedExt;  // with its dot, in its listed letter case
    orbanex::FileKind FileKind = FileKind::None;
    std::int32_t LineCount = 0;
    std::int32_t StartLine = 0;
    std::int32_t EndLine = 0; // not itself copied
    std::int32_t StartSeconds = 0;
    std::int32_t EndSeconds = 0;
};

} // namespace orbanex
