#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace orbanex {

// A text that is not a whole number: "'12x' is not a valid integer value".
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const std::string& text)
        : std::runtime_error("'" + text + "' is not a valid integer value")
    {
    }
};

// An optional sign and decimal digits whose value fits an int32_t; anything else, the empty text
// and surrounding spaces included, throws ConvertError.
std::int32_t StrToInt(const std::string& text);

} // namespace orbanex
