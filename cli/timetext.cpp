/*
 * Turns typed line numbers and times into integers, and returns nothing for text of another form.
 * Only the digits 0 to 9 reach a conversion, so signs and spaces are refused; a line number that
 * is too large is capped, while a time part of more than nine digits is refused.
 */
#include "timetext.h"

#include <algorithm>
#include <limits>

namespace orbanex {

namespace {

bool AllDigits(const std::string& text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Decimal digits only, small enough that six lines a second still fit a line number.
std::optional<std::int64_t> Digits(const std::string& text)
{
    if (text.size() > 9 || !AllDigits(text))
        return std::nullopt;
    return std::stoll(text);
}

} // namespace

std::optional<std::int64_t> ParseLineNumber(const std::string& text)
{
    if (!AllDigits(text))
        return std::nullopt;
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (const char c : text) {
        const int digit = c - '0';
        // Tested before multiplying, so the next step cannot overflow: at 922337203685477580 a
        // further 7 still fits, while an 8 returns kLargest.
        if (value > (kLargest - digit) / 10)
            return kLargest;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<std::int64_t> ParseTimeText(const std::string& text)
{
    const auto colon = text.find(':');
    if (colon == std::string::npos)
        return Digits(text);
    const auto minutes = Digits(text.substr(0, colon));
    const std::string secondsText = text.substr(colon + 1);
    const auto seconds = Digits(secondsText);
    // "2:05" gives 125, while "2:5" is refused for its single digit.
    if (!minutes || !seconds || secondsText.size() != 2 || *seconds > 59)
        return std::nullopt;
    return *minutes * 60 + *seconds;
}

} // namespace orbanex
