#pragma once

#include "croprequest.h"
#include "passfile/passdescription.h"

#include <stdexcept>
#include <vector>

namespace orbanex {

// The header of a pass cannot be made to describe its crop; the message says why.
class HeaderNotUpdatable : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The changes that make a crop of lines start to end - 1 a level-1b file of its own: the header's
// count of data records, its start and end (day count, year, day, milliseconds), the dates and
// times in its data set name, the archive header's data set name, start, minutes and record count
// where there is one, and scan-line numbers that run from 1 (keeping any gaps between them).
// Throws HeaderNotUpdatable when the header is no level-1b header, its byte order cannot be
// established, the kept lines' times are not known or there is no line to keep; FileError when
// the source cannot be read.
std::vector<BytePatch> HeaderUpdateFor(const PassDescription& pass, std::int32_t start,
                                       std::int32_t end);

} // namespace orbanex
