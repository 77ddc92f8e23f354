#pragma once

#include "passfile/passdescription.h"

#include <ostream>
#include <string>

namespace orbanex {

// What --info shows of a pass given as `path`: kind, record size, lines and duration, then what
// its content tells where it tells it (spacecraft, times, layout, partial record, gaps, lines
// flagged "do not use"). As text, or as one JSON object on a line.
void DescribeAsText(const std::string& path, const PassDescription& pass, std::ostream& out);
void DescribeAsJson(const std::string& path, const PassDescription& pass, std::ostream& out);

} // namespace orbanex
