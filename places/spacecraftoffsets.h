#pragma once

#include "orbit/avhrrscan.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orbanex {

// What a spacecraft's instrument is known to be off by.
struct SpacecraftOffsets {
    double clockMs = 0; // added to each line's time
    Attitude attitude;
};

// Each spacecraft's offsets, by the name pass files give it ("NOAA-19").
using OffsetsBySpacecraft = std::map<std::string, SpacecraftOffsets>;

// Why an offset's text was not taken: what() follows the value refused, as it is shown, in
// "'NOAA-19' is not of the form SPACECRAFT=MS"; without a value the words stand alone.
class OffsetRefused : public std::runtime_error {
public:
    OffsetRefused(std::optional<std::string> value, const std::string& why)
        : std::runtime_error(why)
        , value_(std::move(value))
    {
    }
    const std::optional<std::string>& Value() const { return value_; }

private:
    std::optional<std::string> value_;
};

// Each "SPACECRAFT=MS" of `texts`, a clock offset in milliseconds, added to `offsets`; each
// "SPACECRAFT=ROLL,PITCH,YAW" in degrees an attitude. A spacecraft is named as pass files name it,
// in any case, and once among the texts of a kind. Throws OffsetRefused.
void AddClockOffsets(OffsetsBySpacecraft& offsets, const std::vector<std::string>& texts);
void AddAttitudes(OffsetsBySpacecraft& offsets, const std::vector<std::string>& texts);

} // namespace orbanex
