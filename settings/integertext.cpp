/*
 * Parses strictly by hand, gathering the magnitude digit by digit and applying the sign last.
 */
#include "integertext.h"

#include <limits>

namespace orbanex {

std::int32_t StrToInt(const std::string& text)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::size_t digitsFrom = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    // Catches the empty text and a lone sign.
    if (digitsFrom == text.size())
        throw ConvertError(text);

    // One more than the largest int32_t, the magnitude of the smallest.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    // Held to kLimit after each digit, so the next multiplication by ten cannot overflow 64 bits.
    std::int64_t magnitude = 0;
    for (std::size_t i = digitsFrom; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            throw ConvertError(text);
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > kLimit)
            throw ConvertError(text);
    }
    // 2147483648 passes the loop but fits only with a minus, as -2147483648.
    if (!negative && magnitude == kLimit)
        throw ConvertError(text);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace orbanex
