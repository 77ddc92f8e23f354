/*
 * Turns typed line numbers and times into integers, with an empty optional for text of another
 * form. Both parsers check for digits before converting, so signs and spaces are refused and
 * std::stoll cannot throw.
 */
#include "timetext.h"

#include <algorithm>
#include <limits>
#include <vector>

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
        // Tested before multiplying, so the next step cannot overflow: 9223372036854775807 still
        // passes, one more gives kLargest.
        if (value > (kLargest - digit) / 10)
            return kLargest;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<std::int64_t> ParseTimeText(const std::string& text)
{
    // The fraction of a second, to the millisecond.
    std::string whole = text;
    std::int64_t fractionMs = 0;
    if (const auto point = text.find('.'); point != std::string::npos) {
        std::string decimals = text.substr(point + 1);
        if (decimals.empty() || decimals.size() > 3 || !AllDigits(decimals))
            return std::nullopt;
        // Padded on the right: "5" becomes 500 ms, "05" becomes 50 ms.
        decimals.resize(3, '0');
        fractionMs = std::stoll(decimals);
        whole = text.substr(0, point);
    }
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const std::size_t colon = whole.find(':', from);
        // For the last part colon is npos and substr stops at the end of the text. Empty text
        // gives one empty part, which Digits refuses.
        parts.push_back(whole.substr(from, colon - from));
        if (colon == std::string::npos)
            break;
        from = colon + 1;
    }
    if (parts.size() > 3)
        return std::nullopt;
    // After the first, each part is two digits below 60.
    std::int64_t seconds = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto value = Digits(parts[i]);
        if (!value || (i > 0 && (parts[i].size() != 2 || *value > 59)))
            return std::nullopt;
        // "1:02:03" runs through 1, 62 and 3723. The first part is bounded only by its nine
        // digits, so "90:00" is 5400 seconds.
        seconds = seconds * 60 + *value;
    }
    // Nine-digit hours give about 3.6e15 at most, well inside int64.
    return seconds * 1000 + fractionMs;
}

} // namespace orbanex
