#pragma once

#include <string>

namespace orbanex {

// A hidden name in `folder` for a file being written, ".orbanex-" and eight random letters or
// digits. Short on purpose: the final name may already be as long as the file system allows.
std::string RandomTemporaryPath(const std::string& folder);

} // namespace orbanex
