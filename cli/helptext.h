#pragma once

namespace orbanex {

// What orbanex-crop --help prints.
extern const char* const kHelpText;

} // namespace orbanex
