#pragma once

#include "passfile/linerange.h"
#include "passfile/passdescription.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace orbanex {

// Why lines first to last of `pass` have no clean part, in words that follow "no clean part: ".
std::string NoCleanPartText(const PassDescription& pass, std::int32_t first, std::int32_t last);

// Why a pass has no track, in words that follow "none: ".
std::string NoTrackText(const PassDescription& pass);

// The lines --region keeps of a pass, or why it keeps none.
struct RegionLines {
    std::optional<LineRange> lines;
    std::string whyNone;
};

// What --info shows of a pass given as `path`: kind, record size, lines and duration, then what
// its content tells where it tells it (spacecraft, times, layout, partial record, gaps, lines
// flagged "do not use", clean part, track), and with `region` the lines a crop to it keeps. As
// text, or as one JSON object on a line.
void DescribeAsText(const std::string& path, const PassDescription& pass, std::ostream& out,
                    const std::optional<RegionLines>& region = std::nullopt);
void DescribeAsJson(const std::string& path, const PassDescription& pass, std::ostream& out,
                    const std::optional<RegionLines>& region = std::nullopt);
// The JSON object of a file that could not be described: its name and why, so that a stream of
// them has one object for each file.
void DescribeFailureAsJson(const std::string& path, const std::string& error, std::ostream& out);

} // namespace orbanex
