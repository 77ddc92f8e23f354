#pragma once

#include "linerange.h"
#include "passtimes.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace orbanex {

// A UTC range that does not fit the pass; the message says how.
class UtcRangeRefused : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Lines start to end - 1 of a pass: from the first line at or after `from` (line 1 without it)
// through the last line at or before `to` (the last line without it). Each time is a time of day,
// "HH:MM:SS[.sss]", taken on whichever day of the pass puts it inside the pass, or an ISO 8601
// date-time; both must lie within the pass's times. Never more lines than the times ask for:
// where the clock stepped back and the times name more than one stretch of lines, the range is
// refused. The caller checked the texts' form.
LineRange LinesForUtc(const PassTimes& times, const std::optional<std::string>& from,
                      const std::optional<std::string>& to);

} // namespace orbanex
