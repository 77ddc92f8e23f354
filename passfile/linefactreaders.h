#pragma once

#include "fileio/filehandle.h"
#include "passdescription.h"

#include <functional>

namespace orbanex {

// The readers of the lines' facts, one for each layout of line records: each gives `pass` its
// lines' times and, where its records carry them, their flags, verdicts and spacecraft.
// `keepGoing`, when given, is asked between lines; once it returns false the reading stops.

// Level-1b records (.hrp, .l1b and the raw CLASS extensions), each handed on to `also` when given.
void ReadLevel1bLines(const FileHandle& file, PassDescription& pass,
                      const std::function<bool()>& keepGoing, RecordReader* also);

// HRPT frames (.hpt).
void ReadFrameLines(const FileHandle& file, PassDescription& pass,
                    const std::function<bool()>& keepGoing);

// SMIS frames (.l1f).
void ReadSmisLines(const FileHandle& file, PassDescription& pass,
                   const std::function<bool()>& keepGoing);

} // namespace orbanex
