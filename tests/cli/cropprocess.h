#pragma once

#include "childprocess.h"

#include <string>
#include <vector>

namespace orbanex::test {

inline const std::string kCropProgram = ORBANEX_CROP_BINARY;

// Runs the orbanex-crop under test in a folder, as a user runs it there.
inline ProcessResult Crop(const std::vector<std::string>& args, const std::string& folder)
{
    std::vector<std::string> argv{kCropProgram};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProcess(argv, folder);
}

} // namespace orbanex::test
