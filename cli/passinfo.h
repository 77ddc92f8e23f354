#pragma once

#include "passfile/passdescription.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace orbanex {

// What --info shows of a pass given as `path`: kind, record size, lines and duration, then what
// its content tells where it tells it (spacecraft, times, layout, partial record, gaps, lines
// flagged "do not use"). As text, or as one JSON object on a line.
// Why lines first to last of `pass` have no clean part, in words that follow "no clean part: ".
std::string NoCleanPartText(const PassDescription& pass, std::int32_t first, std::int32_t last);

void DescribeAsText(const std::string& path, const PassDescription& pass, std::ostream& out);
void DescribeAsJson(const std::string& path, const PassDescription& pass, std::ostream& out);

} // namespace orbanex
